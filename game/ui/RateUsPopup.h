#pragma once
// The small rate-the-game popup: asks once for a rating. Being shown stores "FirstShow" = 1, so the
// level-complete screen never offers it again; its buttons close it (Rate also opens the store page).
#include "game/common/EngineTypes.h"

#include <string>

namespace game {

class RateUsPopup : public Component {
public:
    void OnEnable() override;
    void Describe(Describer& d) override;

    void Rate();
    void Later();

    /// The page Rate opens (http or https only).
    std::string rateUrl;
};

}  // namespace game
