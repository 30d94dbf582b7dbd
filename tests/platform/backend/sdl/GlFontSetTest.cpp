#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/backend/sdl/GlFontSet.h"

namespace hc {

// The atlas is rasterised on the CPU: no window or GL needed.
class GlFontSetTest : public ::testing::Test {
  protected:
    GlFontSetTest() : context_(ImGui::CreateContext()) { fonts_.Init(ImGui::GetIO()); }
    ~GlFontSetTest() override { ImGui::DestroyContext(context_); }

    ImGuiContext* context_;
    GlFontSet fonts_;
};

TEST_F(GlFontSetTest, TextGetsGlyphsOfItsOwnPixelSizeFromTheNextFrameOn) {
    ImFont* first = fonts_.For(22.4f);
    ASSERT_NE(first, nullptr);
    if (first->FontSize != 22) GTEST_SKIP() << "no font file: the built-in font is scaled";
    EXPECT_FALSE(fonts_.Update(ImGui::GetIO()));  // every size asked for was there

    // A size never drawn before borrows the nearest larger one for this frame...
    EXPECT_EQ(fonts_.For(24)->FontSize, 26);
    EXPECT_EQ(fonts_.For(90)->FontSize, 32);  // nothing larger: the largest
    EXPECT_TRUE(fonts_.Update(ImGui::GetIO()));
    // ...and has its own from the next one, the earlier sizes kept.
    EXPECT_EQ(fonts_.For(24)->FontSize, 24);
    EXPECT_EQ(fonts_.For(90)->FontSize, 90);
    EXPECT_EQ(fonts_.For(14)->FontSize, 14);
    EXPECT_FALSE(fonts_.Update(ImGui::GetIO()));
}

TEST_F(GlFontSetTest, KeepsABoundedNumberOfSizes) {
    if (fonts_.For(14)->FontSize != 14) GTEST_SKIP() << "no font file: the built-in font is scaled";
    const int last = 20 + GlFontSet::kMaxSizes + 4;
    for (int px = 20; px <= last; ++px) {
        fonts_.For(static_cast<float>(px));
        fonts_.Update(ImGui::GetIO());
    }
    EXPECT_LE(ImGui::GetIO().Fonts->Fonts.Size, GlFontSet::kMaxSizes);
    EXPECT_EQ(fonts_.For(static_cast<float>(last))->FontSize, last);
    fonts_.For(5000);
    fonts_.Update(ImGui::GetIO());
    EXPECT_EQ(fonts_.For(5000)->FontSize, GlFontSet::kMaxPixels);  // clamped
}

}  // namespace hc
