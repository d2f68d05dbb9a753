// BannerAreaTest.cpp -- banner heights from the screen density, and the strip the game scene
// keeps for the banner.
#include <gtest/gtest.h>

#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/BannerArea.hpp"
#include "tests/support/GameHarness.hpp"

namespace game {
namespace {

using testing::GameHarness;

TEST(BannerArea, HeightsFollowTheDensityAndTiesGoToTheEvenNumber) {
    GameHarness game;
    game.Load();
    BannerArea& banner = *game.Find<BannerArea>();
    struct Case {
        float dpi;
        float android;
        int ios;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0},        // no density reported: no strip
        {120.0f, 46.0f, 40},    // 46.5 and 40.5 go down to the even number
        {160.0f, 62.0f, 54},
        {200.0f, 78.0f, 68},    // 77.5 and 67.5 go up to it
        {320.0f, 124.0f, 108},
        {480.0f, 186.0f, 162},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        game.engine.screen.dpi = c.dpi;
        EXPECT_EQ(banner.CalculateBannerHeightAndroid(), c.android);
        EXPECT_EQ(banner.CalculateBannerHeightIos(), c.ios);
    }
}

TEST(BannerArea, TheStripTakesTheHeightOnceWhenTheSceneIsMadeAndShowsItsImage) {
    for (float dpi : {0.0f, 320.0f}) {
        SCOPED_TRACE(dpi);
        GameHarness game;
        game.engine.screen.dpi = dpi;
        game.Load();
        game.Tick();
        BannerArea& banner = *game.Find<BannerArea>();
        auto& strip = static_cast<engine::RectTransform&>(banner.transform());
        EXPECT_EQ(strip.rect().height, dpi == 0.0f ? 0.0f : 124.0f);
        EXPECT_EQ(strip.rect().width, strip.ParentRect().width) << "as wide as the layout makes it";
        EXPECT_TRUE(banner.GetComponent<engine::Image>()->enabled());

        game.engine.screen.dpi = 480.0f;
        game.Tick(3);
        EXPECT_EQ(strip.rect().height, dpi == 0.0f ? 0.0f : 124.0f) << "a later change of density is not followed";
    }
}

}  // namespace
}  // namespace game
