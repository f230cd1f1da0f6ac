/*
 * Runs one character card, from locked to bought to picked. Start works out the lock state once
 * and keeps it in isUnlock, which Update and Pick then trust without reading Prefs again. The
 * picked state is not cached: Update compares the stored number with this card's, so picking one
 * card changes the label of the others too.
 */
#include "game/menu/MainMenu_ChracterChoose.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/menu/MenuClick.h"
#include "game/menu/NotEnoughCoins.h"
#include "game/player/CharacterHolder.h"

namespace game {

namespace {
std::string UnlockKey(int characterID) { return GlobalValue::Character + std::to_string(characterID); }
}  // namespace

void MainMenu_ChracterChoose::Start() {
    soundManager = GetScene().FindObjectOfType<SoundManager>();
    // Only a stored 1 counts as bought. A card open by default writes no key of its own.
    isUnlock = unlockDefault || Prefs(GetRuntime()).GetInt(UnlockKey(characterID), 0) == 1;
    if (UnlockButton) UnlockButton->SetActive(!isUnlock);
    if (pricetxt) pricetxt->text = std::to_string(price);
}

void MainMenu_ChracterChoose::Update() {
    if (!isUnlock || !state) return;
    // With nothing stored, the card numbered 1 reads "Picked".
    state->text = Prefs(GetRuntime()).GetInt(GlobalValue::ChoosenCharacterID, 1) == characterID ? "Picked" : "Choose";
}

void MainMenu_ChracterChoose::Unlock() {
    PlayMenuClick();
    int coins = Prefs(GetRuntime()).GetInt(GlobalValue::Coins, 0);
    if (coins - price < 0) {
        NotEnoughCoins::Open();
        return;
    }
    Prefs(GetRuntime()).SetInt(GlobalValue::Coins, coins - price);
    Prefs(GetRuntime()).SetInt(UnlockKey(characterID), 1);
    // Must change together with the stored key, or the card would stay locked until its next
    // Start.
    isUnlock = true;
    if (UnlockButton) UnlockButton->SetActive(false);
}

void MainMenu_ChracterChoose::Pick() {
    PlayMenuClick();
    if (!isUnlock) {
        // A press on a locked card only tries to buy it; picking takes another press.
        Unlock();
        return;
    }
    Prefs(GetRuntime()).SetInt(GlobalValue::ChoosenCharacterID, characterID);
    // An id of 0 records that the card has no template.
    Prefs(GetRuntime()).SetInt(GlobalValue::ChoosenCharacterInstanceID, character ? character->Id() : 0);
    if (CharacterHolder::Instance) CharacterHolder::Instance->CharacterPicked = character;
}

void MainMenu_ChracterChoose::Describe(Describer& d) {
    d.Field("characterID", characterID)
        .Field("price", price)
        .Field("character", character)
        .Field("unlockDefault", unlockDefault)
        .Field("UnlockButton", UnlockButton)
        .Field("pricetxt", pricetxt)
        .Field("state", state)
        .Field("isUnlock", isUnlock)
        .Method("Unlock", &MainMenu_ChracterChoose::Unlock)
        .Method("Pick", &MainMenu_ChracterChoose::Pick);
}

}  // namespace game
