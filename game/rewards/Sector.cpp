/*
 * Keeps a wheel sector's coin value and its label in step and plays the effects of a hit. Changes
 * made through SetCoins are clamped at zero and written to the label, unless autoText is off or
 * there is no label.
 */
#include "game/rewards/Sector.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/UiEventField.h"
#include "game/rewards/TextMesh.h"

namespace game {

void Sector::SetCoins(int value) {
    coins = value < 0 ? 0 : value;
    WriteText();
}

std::string Sector::CoinsText(int value) {
    std::string digits = std::to_string(value < 0 ? 0 : value), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: for 2500, at i = 1 three
        // digits remain, giving "2,500".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out + " COINS";
}

void Sector::Start() {
    if (!Text) {
        Text = GameObject().GetComponent<TextMesh>();
        if (!Text) {
            std::vector<TextMesh*> below;
            GameObject().GetComponentsInChildren(below, true);
            if (!below.empty()) Text = below.front();
        }
    }
    // Passing the field through its own setter clamps a negative value read from content and
    // writes the first text.
    SetCoins(coins);
}

void Sector::WriteText() {
    if (autoText && Text) Text->text = CoinsText(coins);
}

void Sector::PlayHit(Vector3 position) {
    for (const Template* t : hitPrefabs) {
        if (!t) continue;
        if (SceneObject* effect = GameObject().GetScene().Spawn(t, position)) effect->Destroy(destroyTime);
    }
    hitEvent.Invoke(GameObject().GetScene());
}

void Sector::Describe(Describer& d) {
    d.Field("autoText", autoText)
        .Field("coins", coins)
        .Field("bigWin", bigWin)
        .Field("hitPrefabs", hitPrefabs)
        .Field("destroyTime", destroyTime)
        .Field("hitEvent", hitEvent)
        .Field("hitSound", hitSound)
        .Field("Text", Text);
}

}  // namespace game
