#pragma once
// Reads the fields of a sound descriptor with range checks. The first fault is kept as one line
// "FILE: /json/path: what is wrong"; later reads after a fault return their fallbacks, so a parser
// can read on without checking after every field and test Ok() once at the end.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace engine::synth {

class DescriptorReader {
public:
    explicit DescriptorReader(std::string fileName) : file(std::move(fileName)) {}

    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }
    const std::string& File() const { return file; }
    /// Keeps the first fault only.
    void Fail(const std::string& path, const std::string& message);

    static std::string Child(const std::string& path, const std::string& key) { return path + "/" + key; }
    static std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

    bool ExpectObject(const nlohmann::json& value, const std::string& path);
    bool ExpectArray(const nlohmann::json& value, const std::string& path, size_t maxSize);
    /// Fails on the first key of `object` that is not in `allowed` (catches misspelt fields).
    void CheckKeys(const nlohmann::json& object, const std::string& path,
                   std::initializer_list<const char*> allowed);

    /// Optional fields: the fallback when the key is absent, a fault when present but wrong.
    float Number(const nlohmann::json& object, const std::string& path, const char* key, float fallback,
                 float min, float max);
    bool Bool(const nlohmann::json& object, const std::string& path, const char* key, bool fallback);
    std::string String(const nlohmann::json& object, const std::string& path, const char* key,
                       const std::string& fallback, size_t maxLength);
    /// A string that must be one of `choices`; returns its index (or `fallback` when absent).
    int Choice(const nlohmann::json& object, const std::string& path, const char* key, int fallback,
               std::initializer_list<const char*> choices);

private:
    std::string file;
    std::string error;
};

}  // namespace engine::synth
