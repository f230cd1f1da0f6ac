#pragma once
// A bounded map that forgets the least recently used entry once full. Values are destroyed when
// evicted, so a value type that owns a resource (a text texture) frees it there.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Value>
class LruCache {
public:
    explicit LruCache(size_t maxEntries) : capacity(maxEntries < 1 ? 1 : maxEntries) {}

    /// The value for `key`, marked as most recently used; null when absent.
    Value* Find(const std::string& key) {
        auto it = index.find(key);
        if (it == index.end()) return nullptr;
        entries.splice(entries.begin(), entries, it->second);
        return &it->second->second;
    }
    /// Adds or replaces the value for `key`, evicting the least recently used entry when full.
    Value& Insert(const std::string& key, Value value) {
        if (auto it = index.find(key); it != index.end()) {
            it->second->second = std::move(value);
            entries.splice(entries.begin(), entries, it->second);
            return it->second->second;
        }
        if (entries.size() >= capacity) {
            index.erase(entries.back().first);
            entries.pop_back();
        }
        entries.emplace_front(key, std::move(value));
        index.emplace(key, entries.begin());
        return entries.front().second;
    }
    void Clear() {
        index.clear();
        entries.clear();
    }
    size_t Size() const { return entries.size(); }
    size_t Capacity() const { return capacity; }

private:
    using Entry = std::pair<std::string, Value>;
    size_t capacity;
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index;
};

}  // namespace engine
