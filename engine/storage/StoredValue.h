#pragma once
// The values stored settings hold, shared by the store and its database file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// One stored value: a 32-bit integer, a 32-bit float or a string (the index is the kind on disk, minus one).
using StoredValue = std::variant<int32_t, float, std::string>;
/// Every current value by key (ordered, looked up by string_view without a copy).
using StoredValueMap = std::map<std::string, StoredValue, std::less<>>;
/// Changes not yet on disk: a value to write, or nothing for a deleted key.
using StoredChangeMap = std::map<std::string, std::optional<StoredValue>, std::less<>>;

/// Bounds on what the store accepts and what it loads from a file.
struct StoredLimits {
    static constexpr size_t MaxKeyBytes = 256;
    static constexpr size_t MaxStringBytes = 64 * 1024;
    static constexpr size_t MaxKeys = 65536;
};

}  // namespace engine
