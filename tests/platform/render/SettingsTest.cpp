/*
 * Checks the process-wide drawing settings: quality levels, fog, the skybox and screen requests.
 * They are static state, so the tests depend on RenderFixture resetting them around each test, and
 * the values read before any change are the defaults. No frame is run; each test sets a value and
 * reads the effect straight back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"

namespace hc::test {
namespace {

using SettingsTest = RenderFixture;

TEST_F(SettingsTest, QualityLevelsTheGameUsesExistAndDiffer) {
    // Asserted rather than expected, because level 5 is indexed below.
    ASSERT_GE(QualitySettings::Levels().size(), 6u);
    EXPECT_EQ(QualitySettings::Names().size(), QualitySettings::Levels().size());
    for (int level : {0, 1, 2, 5}) {
        QualitySettings::SetQualityLevel(level, true);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
    }
    const QualityLevel& low = QualitySettings::Levels()[0];
    const QualityLevel& high = QualitySettings::Levels()[5];
    EXPECT_LT(low.resolutionScale, high.resolutionScale);
    EXPECT_FALSE(low.shadows);
    EXPECT_TRUE(high.shadows);
    EXPECT_LT(low.drawDistance, high.drawDistance);
    // Each step up costs no less than the one before.
    for (size_t i = 1; i < QualitySettings::Levels().size(); ++i) {
        // Neighbouring levels may be equal; a strict gain is required only between levels 0 and 5.
        EXPECT_GE(QualitySettings::Levels()[i].drawDistance, QualitySettings::Levels()[i - 1].drawDistance);
        EXPECT_GE(QualitySettings::Levels()[i].resolutionScale,
                  QualitySettings::Levels()[i - 1].resolutionScale);
    }
    // Levels out of range are clamped, not refused. 99 must land on 5, so adding a seventh level
    // means updating this expectation.
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(SettingsTest, FogVisibilityByMode) {
    RenderSettings::fog = false;
    EXPECT_FLOAT_EQ(RenderSettings::FogVisibility(500), 1);
    RenderSettings::fog = true;
    RenderSettings::fogDensity = 0.01f;
    RenderSettings::fogMode = FogMode::Exponential;
    // Density times distance is 0.01 * 100 = 1, giving exp(-1).
    EXPECT_NEAR(RenderSettings::FogVisibility(100), std::exp(-1.0f), 1e-6f);
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    // Here the product is 0.01 * 200 = 2, which is squared to 4 before the exponent is taken.
    EXPECT_NEAR(RenderSettings::FogVisibility(200), std::exp(-4.0f), 1e-6f);
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 110;
    // 5 lies before the start and clamps to 1, 60 is halfway through the 100-unit span, and 200 is
    // past the end and clamps to 0.
    EXPECT_FLOAT_EQ(RenderSettings::FogVisibility(5), 1);
    EXPECT_FLOAT_EQ(RenderSettings::FogVisibility(60), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogVisibility(200), 0);
}

TEST_F(SettingsTest, SkyboxCanBeSwappedForAPlainMaterial) {
    ASSERT_NE(RenderSettings::skybox, nullptr);
    EXPECT_TRUE(RenderSettings::skybox->HasProperty("_SkyTop"));
    auto plain = std::make_shared<Material>(Color{0, 0, 0, 1}, "noSkybox");
    RenderSettings::skybox = plain;
    EXPECT_FALSE(RenderSettings::skybox->HasProperty("_SkyTop"));
    RenderSettings::Reset();
    EXPECT_TRUE(RenderSettings::skybox->HasProperty("_SkyTop"));
}

TEST_F(SettingsTest, ScreenRequestsWaitForTheBackendWhenOneIsAttached) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    // Headless: a change takes effect at once.
    Screen::SetResolution(800, 600, false);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_FALSE(Screen::TakeRequest().has_value());
    // With a backend the request waits to be applied.
    Screen::SetBackendAttached(true);
    // SetFullScreen takes no size, so the request gets its width of 1920 from the display
    // resolution.
    Screen::SetDisplayResolution({1920, 1080});
    Screen::SetFullScreen(true);
    auto request = Screen::TakeRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_TRUE(request->fullScreen);
    EXPECT_EQ(request->width, 1920);
    // Taking a request does not apply it, so the reported width is still the old one.
    EXPECT_EQ(Screen::width(), 800);
    Screen::SetResolution(1280, 720, false);
    request = Screen::TakeRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_FALSE(request->fullScreen);
    EXPECT_EQ(request->width, 1280);
    // Taking a request also removes it, so a second take finds nothing.
    EXPECT_FALSE(Screen::TakeRequest().has_value());
    Screen::SetResolution(0, 10, true);  // ignored
    EXPECT_FALSE(Screen::TakeRequest().has_value());
}

}  // namespace
}  // namespace hc::test
