#pragma once
// The "not enough coins" message of the character page and the shop: hidden at start, shown by a purchase
// the stored coins cannot pay, closed by its button.
#include "game/common/EngineTypes.h"

namespace game {

class NotEnoughCoins : public Component {
public:
    static inline NotEnoughCoins* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    void ShowUp();
    void Close();
    /// Shows the live panel, if there is one.
    static void Open();

    SceneObject* Panel = nullptr;
};

}  // namespace game
