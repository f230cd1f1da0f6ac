#include "engine/scene/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// One table for the whole run: objects kept across scene changes keep their handles valid.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // index 0 is never used, so a default ObjectId is always absent
    std::vector<uint32_t> freeList;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id = {index, t.slots[index].generation};
    static uint64_t lastSerial = 0;
    objectSerial = ++lastSerial;
}

Object::~Object() {
    auto& t = Table();
    Slot& s = t.slots[id.index];
    s.object = nullptr;
    ++s.generation;
    t.freeList.push_back(id.index);
}

Object* Object::Resolve(ObjectId objectId) {
    auto& t = Table();
    if (objectId.index == 0 || objectId.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[objectId.index];
    return s.generation == objectId.generation ? s.object : nullptr;
}

}  // namespace engine
