/*
 * Checks the pure functions that turn positions and speeds into gain, pan and pitch, with no
 * source or listener component. Each expected number follows from a short formula, and the cases
 * sit on both sides of the distances where a formula is cut off.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioAttenuation.h"
#include "platform/math/Mathf.h"

namespace hc {
namespace {

TEST(AudioAttenuation, GainByRolloffMode) {
    const std::vector<Vector2> curve{{0, 1}, {0.5f, 0.2f}, {1, 0}};
    struct Case {
        AudioRolloffMode mode;
        float distance, min, max;
        bool curved;
        float gain;
    };
    // Logarithmic gain is min / distance, held at 1 nearer than the minimum and constant past the
    // maximum. Linear gain is (max - distance) / (max - min), so 6 gives 5 / 10. Custom looks the
    // curve up at distance / max: 12.5 / 50 = 0.25 is halfway between the keys 1 and 0.2, hence
    // 0.6.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.5f, 1, 500, false, 1},
        {AudioRolloffMode::Logarithmic, 2, 1, 500, false, 0.5f},
        {AudioRolloffMode::Logarithmic, 10, 1, 500, false, 0.1f},
        {AudioRolloffMode::Logarithmic, 1000, 1, 500, false, 1.0f / 500},  // no fading past the maximum
        {AudioRolloffMode::Linear, 6, 1, 11, false, 0.5f},
        {AudioRolloffMode::Linear, 11, 1, 11, false, 0},
        {AudioRolloffMode::Linear, 20, 1, 11, false, 0},
        {AudioRolloffMode::Custom, 25, 1, 50, false, 0.5f},  // linear to the maximum without a curve
        {AudioRolloffMode::Custom, 60, 1, 50, false, 0},
        {AudioRolloffMode::Custom, 12.5f, 1, 50, true, 0.6f},
        {AudioRolloffMode::Custom, 100, 1, 50, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AudioAttenuation::Gain(c.mode, c.distance, c.min, c.max,
                                           c.curved ? curve : std::vector<Vector2>{}),
                    c.gain, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
    }
}

TEST(AudioAttenuation, PanFollowsTheListenersRightHand) {
    const Vector3 at{0, 0, 0};
    EXPECT_NEAR(AudioAttenuation::Pan(at, kIdentity, {5, 0, 0}), 1.0f, 1e-5f);
    EXPECT_NEAR(AudioAttenuation::Pan(at, kIdentity, {-5, 0, 0}), -1.0f, 1e-5f);
    EXPECT_NEAR(AudioAttenuation::Pan(at, kIdentity, {0, 0, 5}), 0.0f, 1e-5f);
    // Turned to face +x, the listener's right is -z.
    const Quaternion facingX = Rot::Euler(0, 90, 0);
    EXPECT_NEAR(AudioAttenuation::Pan(at, facingX, {5, 0, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(AudioAttenuation::Pan(at, facingX, {0, 0, -5}), 1.0f, 1e-5f);
    float l = 0, r = 0;
    // The near side keeps its full gain and only the far side drops, here to 1 - 0.5.
    AudioAttenuation::PanGains(0.5f, l, r);
    EXPECT_FLOAT_EQ(l, 0.5f);
    EXPECT_FLOAT_EQ(r, 1.0f);
}

TEST(AudioAttenuation, DopplerScalesThePitchShiftByLevel) {
    // The source stands at z 100 and moves towards the listener at a tenth of 343 units/s, the
    // speed of sound used here. The pitch factor is 343 / 308.7, about 1.111.
    const Vector3 listener{0, 0, 0}, still{0, 0, 0}, source{0, 0, 100}, approaching{0, 0, -34.3f};
    EXPECT_NEAR(AudioAttenuation::Doppler(listener, still, source, approaching, 1), 343.0f / (343 - 34.3f),
                1e-4f);
    // The level multiplies only the shift away from 1, so level 5 gives 1 + 5 * 0.111, about
    // 1.556, and level 0 exactly 1.
    EXPECT_NEAR(AudioAttenuation::Doppler(listener, still, source, approaching, 5),
                1 + 5 * (343.0f / (343 - 34.3f) - 1), 1e-4f);
    EXPECT_EQ(AudioAttenuation::Doppler(listener, still, source, approaching, 0), 1.0f);
    EXPECT_LT(AudioAttenuation::Doppler(listener, still, source, -approaching, 1), 1.0f);  // moving away
}

}  // namespace
}  // namespace hc
