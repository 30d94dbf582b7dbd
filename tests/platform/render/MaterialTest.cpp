/*
 * Checks that renderers share a material until one asks for its own, that a material's named
 * properties agree with its plain fields, and that a renderer's world box follows its transform.
 * The renderer tests take their engine from RenderFixture, while the property test works on a bare
 * Material.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace hc::test {
namespace {

using MaterialTest = RenderFixture;

TEST_F(MaterialTest, AskingForTheMaterialGivesARendererItsOwnCopy) {
    auto shared = std::make_shared<Material>(Color{1, 0, 0, 1}, "shared");
    auto& a = engine->CreateGameObject("a").AddComponent<MeshRenderer>(MeshPrimitives::Box(), shared);
    auto& b = engine->CreateGameObject("b").AddComponent<MeshRenderer>(MeshPrimitives::Box(), shared);
    // The first call to material() makes the copy and puts it in a's sharedMaterial, so these
    // writes reach neither shared nor b.
    a.material().mainTextureOffset = {0.9f, -0.9f};
    a.material().color = Color{0, 1, 0, 1};
    EXPECT_TRUE(a.HasOwnMaterial());
    EXPECT_NE(a.sharedMaterial, shared);
    EXPECT_EQ(b.sharedMaterial, shared);
    EXPECT_EQ(shared->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared->mainTextureOffset, (Vector2{0, 0}));
    // The copy is made once.
    Material* own = &a.material();
    EXPECT_EQ(&a.material(), own);
    // A renderer without any material gets a white one.
    auto& bare = engine->CreateGameObject("bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.material().color, (Color{1, 1, 1, 1}));
}

TEST(MaterialPropertiesTest, NamedVectorsColoursAndOffsets) {
    Material m(Color{0.5f, 0.5f, 0.5f, 1});
    EXPECT_FALSE(m.HasProperty("_WaveAndDistance"));
    // An unset vector reads as zero, so HasProperty is needed to tell it from one that was set to
    // zero.
    EXPECT_EQ(m.GetVector("_WaveAndDistance"), (Vector4{0, 0, 0, 0}));
    m.SetVector("_WaveAndDistance", {1, 2, 3, 4});
    EXPECT_TRUE(m.HasProperty("_WaveAndDistance"));
    EXPECT_EQ(m.GetVector("_WaveAndDistance"), (Vector4{1, 2, 3, 4}));
    // "_Color" is the colour itself.
    m.SetColor("_Color", Color{1, 0, 0, 0.25f});
    EXPECT_EQ(m.color, (Color{1, 0, 0, 0.25f}));
    EXPECT_TRUE(m.IsTransparent());
    // The alpha is still 0.25 here: an explicit Opaque blend wins over it.
    m.blend = MaterialBlend::Opaque;
    EXPECT_FALSE(m.IsTransparent());
    m.SetTextureOffset("_MainTex", {0.9f, -0.9f});
    EXPECT_EQ(m.mainTextureOffset, (Vector2{0.9f, -0.9f}));
    // "_MainTex" writes the plain field, but this name keeps an offset of its own, so
    // mainTextureOffset must not move.
    m.SetTextureOffset("_BumpMap", {0.1f, 0.2f});
    EXPECT_EQ(m.GetTextureOffset("_BumpMap"), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(m.mainTextureOffset, (Vector2{0.9f, -0.9f}));
    m.SetFloat("_Glossiness", 0.3f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.3f);
    // A clone is independent.
    auto copy = m.Clone();
    copy->SetVector("_WaveAndDistance", {0, 0, 0, 0});
    EXPECT_EQ(m.GetVector("_WaveAndDistance"), (Vector4{1, 2, 3, 4}));
}

TEST_F(MaterialTest, WorldBoundsFollowTheTransform) {
    GameObject& o = engine->CreateGameObject("o");
    o.transform().SetPosition({5, 1, 0});
    // The unit box scaled by (2, 4, 6) has half sizes (1, 2, 3); the quarter turn makes them (3,
    // 2, 1).
    o.transform().SetLocalScale({2, 4, 6});
    o.transform().SetRotation(Rot::Euler(0, 90, 0));
    auto& r = o.AddComponent<MeshRenderer>(MeshPrimitives::Box(), nullptr);
    const Bounds b = r.WorldBounds();
    EXPECT_TRUE(Vec::ApproxEqual(b.center, Vector3{5, 1, 0}));
    // Turned a quarter about y: the x and z sizes swap.
    EXPECT_NEAR(b.extents.x, 3, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1, 1e-4f);
}

}  // namespace
}  // namespace hc::test
