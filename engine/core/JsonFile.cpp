#include "engine/core/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

/// The library's message without its "[json.exception.…] " prefix.
std::string_view Plain(const char* what) {
    std::string_view s(what);
    if (!s.empty() && s.front() == '[') {
        size_t close = s.find("] ");
        if (close != std::string_view::npos) s.remove_prefix(close + 2);
    }
    return s;
}

/// The byte offset where brackets first nest deeper than `maxDepth`, or npos. A scan of the text
/// before parsing, so that no reader ever holds a tree deeper than the bound.
size_t TooDeepAt(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > maxDepth) return i;
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string ContentErrorLine(std::string_view file, std::string_view pointer, std::string_view message) {
    std::string line(file);
    line += ": ";
    line += pointer.empty() ? std::string_view("/") : pointer;
    line += ": ";
    line += message;
    return line;
}

Result<nlohmann::json> ParseJsonText(std::string_view text, std::string_view file, size_t maxDepth) {
    if (size_t at = TooDeepAt(text, maxDepth); at != std::string_view::npos)
        return Failure{ContentErrorLine(file, "/", "nested more than " + std::to_string(maxDepth) +
                                                       " levels deep at byte " + std::to_string(at))};
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        return Failure{ContentErrorLine(file, "/", "malformed JSON at byte " + std::to_string(e.byte) + ": " +
                                                       std::string(Plain(e.what())))};
    } catch (const nlohmann::json::exception& e) {
        // Numbers beyond the range of a double ("1e400") and any other fault of the library.
        return Failure{ContentErrorLine(file, "/", "bad JSON: " + std::string(Plain(e.what())))};
    }
}

Result<nlohmann::json> ReadJsonFile(const std::string& fullPath, std::string_view file, size_t maxBytes,
                                    size_t maxDepth) {
    std::error_code ec;
    if (std::filesystem::is_directory(fullPath, ec)) return Failure{std::string(file) + ": is a folder, not a file"};
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return Failure{std::string(file) + ": cannot open the file"};
    // Reading up to one byte past the bound tells a file that is too large without asking its size.
    std::string text;
    char chunk[65536];
    while (text.size() <= maxBytes && in) {
        size_t want = std::min(sizeof chunk, maxBytes + 1 - text.size());
        in.read(chunk, static_cast<std::streamsize>(want));
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return Failure{std::string(file) + ": cannot read the file"};
    if (text.size() > maxBytes)
        return Failure{std::string(file) + ": file larger than " + std::to_string(maxBytes) + " bytes"};
    return ParseJsonText(text, file, maxDepth);
}

}  // namespace engine
