#pragma once
// Reads values out of Tiled JSON with bounds, naming the file and the JSON path of any fault.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace engine {

/// A fault in a Tiled file: the message is complete ("levels/a.tmj: /layers/0/data: …").
class TiledError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TiledReader {
public:
    explicit TiledReader(std::string fileName) : file(std::move(fileName)) {}

    [[noreturn]] void Fail(const std::string& at, const std::string& message) const;

    /// The member, or null when absent.
    static const nlohmann::json* Find(const nlohmann::json& object, const char* key);
    const nlohmann::json& Require(const nlohmann::json& object, const std::string& at, const char* key) const;
    void ExpectObject(const nlohmann::json& value, const std::string& at) const;

    int Int(const nlohmann::json& object, const std::string& at, const char* key, int lo, int hi) const;
    int Int(const nlohmann::json& object, const std::string& at, const char* key, int lo, int hi, int fallback) const;
    double Number(const nlohmann::json& object, const std::string& at, const char* key, double fallback) const;
    bool Bool(const nlohmann::json& object, const std::string& at, const char* key, bool fallback) const;
    std::string String(const nlohmann::json& object, const std::string& at, const char* key,
                       const std::string& fallback = {}, size_t maxLength = 1024) const;
    /// A required array of at most `maxSize` elements.
    const nlohmann::json& Array(const nlohmann::json& object, const std::string& at, const char* key,
                                size_t maxSize) const;

    std::string file;
};

}  // namespace engine
