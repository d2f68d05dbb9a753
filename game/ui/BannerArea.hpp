// BannerArea.hpp -- keeps a strip of the layout free for an advertising banner: on creation it
// sizes its own rectangle to the banner height for the screen's density and shows its image.
// What is shown in the strip is no business of the game's.
#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"

namespace game {

class BannerArea : public engine::Component {
public:
    void Awake() override;

    float CalculateBannerHeightAndroid() const;
    std::int32_t CalculateBannerHeightIos() const;

    // A banner `dpHeight` density-independent pixels tall at `dpi`, in whole pixels: computed
    // in 32-bit floats, division first, and rounded to the nearest integer, ties to even.
    static std::int32_t BannerHeight(float dpi, float dpHeight);

    static constexpr float kAndroidBannerDp = 62.0f;
    static constexpr float kIosBannerDp = 54.0f;
    static constexpr float kBaselineDpi = 160.0f;
};

}  // namespace game
