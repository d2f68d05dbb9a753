// BannerArea.cpp -- banner heights and sizing the strip.
#include "game/ui/BannerArea.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void BannerArea::Awake() {
    // The width stays as the layout made it; only the height follows the density.
    if (auto* rect = engine::ComponentAs<engine::RectTransform>(&transform()))
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, CalculateBannerHeightAndroid());
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(true);
}

float BannerArea::CalculateBannerHeightAndroid() const {
    return static_cast<float>(BannerHeight(engine().screen.dpi, kAndroidBannerDp));
}

std::int32_t BannerArea::CalculateBannerHeightIos() const { return BannerHeight(engine().screen.dpi, kIosBannerDp); }

std::int32_t BannerArea::BannerHeight(float dpi, float dpHeight) {
    // Each step stored in a float, so no wider intermediate changes where a tie falls.
    const float scale = dpi / kBaselineDpi;
    const float height = scale * dpHeight;
    const float below = std::floor(height);
    const float rest = height - below;
    float nearest = rest < 0.5f ? below : below + 1.0f;
    if (rest == 0.5f) nearest = std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
    return static_cast<std::int32_t>(nearest);
}

}  // namespace game
