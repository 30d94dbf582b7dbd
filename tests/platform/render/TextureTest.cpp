/*
 * Checks how pictures become textures and how textures are found again. The tests decode or create
 * a texture, read single pixels back, and look it up by handle or by registered name. Textures are
 * held by shared pointers, while handles and UITexture values only refer to them, so some checks
 * depend on who still owns the texture. Failed creation or decoding shows as a null pointer, and a
 * failed LoadImage as false with the old picture kept.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"

namespace hc::test {
namespace {

// A 2 x 2 PNG: top row red, green; bottom row blue, half-transparent white.
const std::vector<std::uint8_t> kPng2x2 = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49, 0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// Only the header of a 5000 x 1 PNG: too wide to be accepted.
const std::vector<std::uint8_t> kPngTooWide = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x13, 0x88, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x32, 0x11, 0x44, 0x88};

using TextureTest = RenderFixture;

TEST_F(TextureTest, DecodedPicturesKeepTheirBottomRowFirst) {
    // PNG stores its top row first, while y = 0 is the bottom row of a texture, so decoding has to
    // flip the rows: the file's first pixel, red, ends up at (0, 1).
    auto t = Texture::Decode(kPng2x2.data(), kPng2x2.size());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel(0, 1), (Color{1, 0, 0, 1}));  // top left
    EXPECT_EQ(t->GetPixel(1, 1), (Color{0, 1, 0, 1}));
    EXPECT_EQ(t->GetPixel(0, 0), (Color{0, 0, 1, 1}));  // bottom left
    EXPECT_NEAR(t->GetPixel(1, 0).a, 128 / 255.0f, 1e-6f);
}

TEST_F(TextureTest, LoadImageResizesAOneByOneTextureAndRefusesBadData) {
    auto t = Texture::Create(1, 1);
    // The object stays the same when a picture is loaded into it, so a rising version is what
    // shows that its content changed.
    const auto before = t->version();
    ASSERT_TRUE(t->LoadImage(kPng2x2));
    EXPECT_EQ(t->width(), 2);
    EXPECT_GT(t->version(), before);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case bad[] = {{"empty", {}}, {"garbage", {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {"too wide", kPngTooWide}};
    // The texture still holds the 2 x 2 picture from above, so a width of 2 after each failure
    // proves that the old content survived.
    for (const Case& c : bad) {
        std::string why;
        EXPECT_FALSE(t->LoadImage(c.bytes, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
        EXPECT_EQ(t->width(), 2) << c.name;  // unchanged
        EXPECT_EQ(Texture::Decode(c.bytes.data(), c.bytes.size()), nullptr) << c.name;
    }
    // One byte over the limit. The call also shows that the reason argument is optional.
    std::vector<std::uint8_t> huge(Texture::kMaxEncodedBytes + 1, 0);
    EXPECT_FALSE(t->LoadImage(huge));
}

TEST_F(TextureTest, PixelsIdsAndUiHandles) {
    auto t = Texture::Create(4, 2, Color{0, 0, 0, 1});
    t->SetPixel(3, 1, Color{1, 0.5f, 0, 1});
    // Channels are stored as bytes: 0.5 * 255 = 127.5 is rounded to 128, so 0.5 does not come back
    // exactly.
    EXPECT_NEAR(t->GetPixel(3, 1).g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(t->GetPixel(9, 9), (Color{0, 0, 0, 0}));  // outside
    // Three bytes cannot describe four pixels, so no texture is made.
    EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<std::uint8_t>(3)), nullptr);
    EXPECT_EQ(Texture::Create(0, 4), nullptr);
    const UITexture ui = t->AsUITexture();
    EXPECT_EQ(ui.width, 4);
    EXPECT_EQ(ui.height, 2);
    EXPECT_EQ(Texture::FromHandle(ui.handle), t);
    // Saved first because t is null after the reset. The lookup by handle does not keep a texture
    // alive, so the id stops resolving once its last owner is gone.
    const std::uint64_t id = t->id();
    t.reset();
    EXPECT_EQ(Texture::FromHandle(id), nullptr);

    auto target = RenderTexture::Create(256, 128);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->IsRenderTarget());
    // A render target has no pixel bytes to read or replace, yet it is found by handle like any
    // other texture.
    EXPECT_TRUE(target->pixels().empty());
    EXPECT_FALSE(target->LoadImage(kPng2x2));
    EXPECT_EQ(Texture::FromHandle(target->id()), target);
}

TEST_F(TextureTest, LibraryResolvesNamesAndHandles) {
    auto cross = Texture::Create(32, 16);
    TextureLibrary::Register("crosshair", cross);
    const UITexture sprite = TextureLibrary::Sprite("crosshair");
    EXPECT_EQ(sprite.name, "crosshair");
    EXPECT_EQ(sprite.width, 32);
    EXPECT_EQ(TextureLibrary::Resolve(sprite), cross);
    // With a zero handle, the name alone has to find the texture.
    EXPECT_EQ(TextureLibrary::Resolve(UITexture{"crosshair", 0, 0, 0}), cross);
    auto other = Texture::Create(2, 2);
    // Never registered under a name, so only its handle can lead back to it.
    EXPECT_EQ(TextureLibrary::Resolve(other->AsUITexture()), other);
    EXPECT_EQ(TextureLibrary::Resolve(UITexture{"missing", 0, 0, 0}), nullptr);
    EXPECT_EQ(TextureLibrary::Sprite("missing").width, 0);
    // Sprite renderers load pictures by their resource path.
    SpriteRenderer& renderer = engine->CreateGameObject("s").AddComponent<SpriteRenderer>();
    EXPECT_TRUE(renderer.SetSprite("crosshair"));
    EXPECT_EQ(renderer.sprite, cross);
    // 32 x 16 pixels become 0.32 x 0.16 units, so 100 pixels make one unit.
    EXPECT_EQ(renderer.Size(), (Vector2{0.32f, 0.16f}));
    // A failed lookup reports false and leaves the sprite already shown in place.
    EXPECT_FALSE(renderer.SetSprite("missing"));
    EXPECT_EQ(renderer.sprite, cross);
    TextureLibrary::Remove("crosshair");
    EXPECT_EQ(TextureLibrary::Find("crosshair"), nullptr);
}

}  // namespace
}  // namespace hc::test
