#pragma once
// Per-run state that modules keep beside the runtime, one value per type: the asset library, the
// animation library, the physics orphans, the sinks an animator writes into, the game's in-memory stored
// settings of a run without a store. Values live as long as the run (destroyed after its scene, newest first), so a second run in
// the same process starts from nothing.
//
//   auto& assets = runtime.Ctx().Emplace<AssetLibrary>(runtime);
//   if (auto* output = runtime.Ctx().Find<AnimationOutput>()) ...
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class RunContext {
public:
    RunContext() = default;
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;
    ~RunContext() { Clear(); }

    /// Makes the value of type `T` (stored as `Impl`, which may implement the interface `T`), replacing
    /// any earlier one.
    template <class T, class Impl = T, class... Args> T& Emplace(Args&&... args) {
        Erase<T>();
        entries.reserve(entries.size() + 1);
        T* value = std::make_unique<Impl>(std::forward<Args>(args)...).release();
        entries.push_back({Key<T>(), Holder(value, [](void* p) { delete static_cast<T*>(p); }), value});
        return *value;
    }
    /// The value of type `T`, or null.
    template <class T> T* Find() const {
        for (const Entry& e : entries)
            if (e.key == Key<T>()) return static_cast<T*>(e.value);
        return nullptr;
    }
    /// The value of type `T`, made from `args` on first use.
    template <class T, class... Args> T& Get(Args&&... args) {
        if (T* found = Find<T>()) return *found;
        return Emplace<T>(std::forward<Args>(args)...);
    }
    template <class T> bool Erase() {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->key != Key<T>()) continue;
            Entry gone = std::move(*it);
            entries.erase(it);
            return true;  // `gone` is destroyed here, after the table no longer names it
        }
        return false;
    }
    /// Destroys every value, newest first.
    void Clear() {
        while (!entries.empty()) {
            Entry gone = std::move(entries.back());
            entries.pop_back();
        }
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        const void* key;
        Holder holder;
        void* value;
    };
    template <class T> static const void* Key() {
        static const char key = 0;
        return &key;
    }
    std::vector<Entry> entries;
};

}  // namespace engine
