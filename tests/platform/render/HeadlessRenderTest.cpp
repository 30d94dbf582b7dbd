// The render components in a run with no window: everything the game reads works, nothing draws.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace hc::test {
namespace {

using HeadlessRenderTest = RenderFixture;

TEST_F(HeadlessRenderTest, ASceneOfRenderComponentsRunsWithoutAnyDevice) {
    RenderWorld* world = engine->GetService<RenderWorld>();
    engine->RegisterScene("scene", [](Engine& e) {
        GameObject& cam = e.CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        e.CreateGameObject("Sun").AddComponent<Light>().intensity = 0.5f;
        for (int i = 0; i < 50; ++i) {
            e.CreateGameObject("prop").AddComponent<MeshRenderer>(MeshPrimitives::Box(),
                                                                  std::make_shared<Material>());
        }
        e.CreateGameObject("smoke").AddComponent<ParticleSystem>().emissionRate = 60;
    });
    engine->LoadScene("scene");
    Frames(30);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject().name, "Main Camera");
    ASSERT_NE(Light::Main(), nullptr);
    EXPECT_FLOAT_EQ(Light::Main()->intensity, 0.5f);
    EXPECT_EQ(world->Renderers().size(), 50u);
    ASSERT_EQ(world->ParticleSystems().size(), 1u);
    EXPECT_GT(world->ParticleSystems()[0]->particleCount(), 0);

    // Switching off and destroying leaves the registry in step.
    GameObject* prop = engine->Find("prop");
    prop->SetActive(false);
    EXPECT_EQ(world->Renderers().size(), 49u);
    engine->Destroy(*engine->Find("prop"));
    Frames(1);
    EXPECT_EQ(world->Renderers().size(), 48u);
    const unsigned generation = world->RendererGeneration();
    prop->SetActive(true);
    EXPECT_EQ(world->Renderers().size(), 49u);
    EXPECT_NE(world->RendererGeneration(), generation);

    // A new scene clears it all.
    engine->LoadScene("scene");
    Frames(1);
    EXPECT_EQ(world->Renderers().size(), 50u);
    EXPECT_EQ(world->Cameras().size(), 1u);
}

}  // namespace
}  // namespace hc::test
