/*
 * Sells lives and bullets for the coins kept in Prefs. Both purchase handlers go through one
 * routine that writes to Prefs and touches no label; Update reads the counts back and rewrites the
 * labels, which is how a purchase becomes visible. The prices are written to their labels once, in
 * Start, so changing a price later needs its label set again.
 */
#include "game/menu/MainMenuShopItems.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/menu/NotEnoughCoins.h"

namespace game {

namespace {
// Lives and bullets read 3 here when never stored.
constexpr int DefaultCount = 3;

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void MainMenuShopItems::Start() {
    SetText(livePriceTxt, std::to_string(livePrice));
    SetText(bulletPriceTxt, std::to_string(bulletPrice));
}

void MainMenuShopItems::Update() {
    std::string lives = std::to_string(Prefs(GetRuntime()).GetInt(GlobalValue::Lives, DefaultCount));
    std::string bullets = std::to_string(Prefs(GetRuntime()).GetInt(GlobalValue::Bullets, DefaultCount));
    SetText(livesTxt, "Lives: " + lives);
    SetText(bulletTxt, "Bullets: " + bullets);
    SetText(txtLifes, lives);
    SetText(txtbuttets, bullets);
}

void MainMenuShopItems::BuyLive() { Buy(livePrice, GlobalValue::Lives); }

void MainMenuShopItems::BuyBullet() { Buy(bulletPrice, GlobalValue::Bullets); }

// The check comes before both writes, so a refused purchase leaves coins and count as they were.
// With 10 coins, a price of 10 gives 0 and goes through, while 11 gives -1 and is refused.
void MainMenuShopItems::Buy(int price, const char* countKey) {
    int coins = Prefs(GetRuntime()).GetInt(GlobalValue::Coins, 0);
    if (coins - price < 0) {
        NotEnoughCoins::Open();
        return;
    }
    Prefs(GetRuntime()).SetInt(GlobalValue::Coins, coins - price);
    // Starts from the same default that Update displays: a count never stored goes from 3 to 4,
    // not from 0 to 1.
    Prefs(GetRuntime()).SetInt(countKey, Prefs(GetRuntime()).GetInt(countKey, DefaultCount) + 1);
    SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

void MainMenuShopItems::Describe(Describer& d) {
    d.Field("livePrice", livePrice)
        .Field("bulletPrice", bulletPrice)
        .Field("boughtSound", boughtSound)
        .Field("boughtSoundVolume", boughtSoundVolume)
        .Field("livePriceTxt", livePriceTxt)
        .Field("bulletPriceTxt", bulletPriceTxt)
        .Field("livesTxt", livesTxt)
        .Field("bulletTxt", bulletTxt)
        .Field("txtLifes", txtLifes)
        .Field("txtbuttets", txtbuttets)
        .Method("BuyLive", &MainMenuShopItems::BuyLive)
        .Method("BuyBullet", &MainMenuShopItems::BuyBullet);
}

}  // namespace game
