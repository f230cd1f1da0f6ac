#pragma once
// A burst of coins falling across an interface element (the reward calendar's coin shower and the
// sparkle of a claimed reward). Play() throws `burstCount` coins from the top of the element's rectangle
// (or from its centre with `fromCentre`); they fall under gravity, spin and fade over `lifetime`.
// Drawn in the interface, so it shows over a panel, which a world particle system would not.
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {
struct Sprite;
}

namespace game {

class CoinShower : public engine::Graphic {
public:
    const engine::Sprite* sprite = nullptr;  ///< a coloured square where unset
    int burstCount = 24;
    float lifetime = 1.6f;
    float size = 40;        ///< reference pixels
    float gravity = 1400;   ///< reference pixels per second²
    float speed = 420;      ///< initial speed, reference pixels per second
    bool fromCentre = false;

    CoinShower() { raycastTarget = false; }

    void Play();
    void Clear() { coins.clear(); }
    bool IsAlive() const { return !coins.empty(); }
    int CoinCount() const { return static_cast<int>(coins.size()); }

    void Update() override;
    void Draw(engine::Renderer& renderer, const engine::UiFrame& frame) override;
    void Describe(engine::Describer& d) override;

private:
    struct Coin {
        float x, y, vx, vy, age, spin;  // x, y across the element from 0 to 1 (y up); velocity in px/s
    };
    std::vector<Coin> coins;
    float frameWidth = 1, frameHeight = 1;
};

}  // namespace game
