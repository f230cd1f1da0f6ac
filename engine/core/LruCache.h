#pragma once
// A bounded map that forgets the least recently used entries once it holds too many or too many bytes
// (each entry's size as the caller gives it). Values are destroyed when evicted, so a value type that owns
// a resource (a text texture, a mixer chunk) frees it there. Entries the caller marks as in use (a chunk
// that is playing) are passed over; an entry larger than the budget is still kept while it is the newest.
#include <cstddef>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Value, class Key = std::string, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(size_t maxEntries, size_t maxBytes = std::numeric_limits<size_t>::max())
        : capacity(maxEntries < 1 ? 1 : maxEntries), byteBudget(maxBytes) {}

    /// Entries for which `inUse` is true are never evicted.
    void SetInUse(std::function<bool(const Value&)> inUse) { isInUse = std::move(inUse); }

    /// The value for `key`, marked as most recently used; null when absent.
    Value* Find(const Key& key) {
        auto it = index.find(key);
        if (it == index.end()) return nullptr;
        entries.splice(entries.begin(), entries, it->second);
        return &it->second->value;
    }
    /// Adds or replaces the value for `key` (of `bytes` bytes), evicting the least recently used entries
    /// until the new one fits both limits.
    Value& Insert(const Key& key, Value value, size_t bytes = 0) {
        if (auto it = index.find(key); it != index.end()) {
            used -= it->second->bytes;
            entries.erase(it->second);
            index.erase(it);
        }
        MakeRoom(bytes, true);
        entries.push_front(Entry{key, std::move(value), bytes});
        index.emplace(key, entries.begin());
        used += bytes;
        return entries.front().value;
    }
    /// Evicts what it must so that `bytes` more would fit (before making a large value, so the old ones are
    /// gone before the new one exists).
    void Reserve(size_t bytes) { MakeRoom(bytes, false); }
    /// Forgets `key`'s entry; false when there is none.
    bool Erase(const Key& key) {
        auto it = index.find(key);
        if (it == index.end()) return false;
        used -= it->second->bytes;
        entries.erase(it->second);
        index.erase(it);
        return true;
    }
    void Clear() {
        index.clear();
        entries.clear();
        used = 0;
    }
    size_t Size() const { return entries.size(); }
    size_t Capacity() const { return capacity; }
    size_t Bytes() const { return used; }
    size_t ByteBudget() const { return byteBudget; }

private:
    struct Entry {
        Key key;
        Value value;
        size_t bytes;
    };

    /// With `adding`, also one entry's room.
    void MakeRoom(size_t bytes, bool adding) {
        auto it = entries.end();
        while (it != entries.begin() && ((adding && entries.size() >= capacity) || used + bytes > byteBudget)) {
            --it;
            if (isInUse && isInUse(it->value)) continue;
            used -= it->bytes;
            index.erase(it->key);
            it = entries.erase(it);
        }
    }

    size_t capacity;
    size_t byteBudget;
    size_t used = 0;
    std::function<bool(const Value&)> isInUse;
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index;
};

}  // namespace engine
