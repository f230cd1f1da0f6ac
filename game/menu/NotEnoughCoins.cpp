/*
 * Shows and hides one message panel, which other code reaches through a static pointer set on
 * Awake.
 */
#include "game/menu/NotEnoughCoins.h"

#include "engine/reflect/FieldTraits.h"

namespace game {

void NotEnoughCoins::Awake() { Instance = this; }

void NotEnoughCoins::Start() {
    if (Panel) Panel->SetActive(false);
}

void NotEnoughCoins::OnDestroy() {
    // Another instance may have taken the pointer since, and its claim must survive this one's
    // destruction.
    if (Instance == this) Instance = nullptr;
}

void NotEnoughCoins::ShowUp() {
    if (Panel) Panel->SetActive(true);
}

void NotEnoughCoins::Close() {
    if (Panel) Panel->SetActive(false);
}

void NotEnoughCoins::Open() {
    if (Instance) Instance->ShowUp();
}

void NotEnoughCoins::Describe(Describer& d) {
    d.Field("Panel", Panel).Method("ShowUp", &NotEnoughCoins::ShowUp).Method("Close", &NotEnoughCoins::Close);
}

}  // namespace game
