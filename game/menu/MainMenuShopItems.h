#pragma once
// The item shop: one life or one bullet for coins at a time, with the stored counts on show. A purchase
// the stored coins cannot pay changes nothing and opens the not-enough-coins panel.
#include "game/common/EngineTypes.h"

#include <string>

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

namespace game {

class MainMenuShopItems : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    void BuyLive();
    void BuyBullet();

    int livePrice = 0;
    int bulletPrice = 0;
    const engine::AudioClip* boughtSound = nullptr;
    float boughtSoundVolume = 0.5f;
    engine::Text* livePriceTxt = nullptr;
    engine::Text* bulletPriceTxt = nullptr;
    engine::Text* livesTxt = nullptr;
    engine::Text* bulletTxt = nullptr;
    engine::Text* txtLifes = nullptr;
    engine::Text* txtbuttets = nullptr;

private:
    void Buy(int price, const char* countKey);
};

}  // namespace game
