/*
 * Keeps one holder alive across scenes and matches the stored character id against its list of
 * templates. The first to wake becomes Instance; a later one destroys itself.
 */
#include "game/player/CharacterHolder.h"

#include "engine/reflect/FieldTraits.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"

namespace game {

void CharacterHolder::Awake() {
    if (Instance && Instance != this) {
        GameObject().Destroy();
        return;
    }
    Instance = this;
    GameObject().DontDestroyOnLoad();
    GetPickedCharacter();
}

void CharacterHolder::OnDestroy() {
    // A destroyed duplicate must not clear the survivor's pointer.
    if (Instance == this) Instance = nullptr;
}

void CharacterHolder::Describe(Describer& d) {
    d.Field("CharacterPicked", CharacterPicked).Field("Characters", Characters);
}

void CharacterHolder::GetPickedCharacter() {
    // Cleared first, so an id not in the list leaves no pick.
    CharacterPicked = nullptr;
    int stored = Prefs(GetRuntime()).GetInt(GlobalValue::ChoosenCharacterInstanceID, 0);
    for (const Template* t : Characters) {
        if (t && t->Id() == stored) {
            CharacterPicked = t;
            return;
        }
    }
}

}  // namespace game
