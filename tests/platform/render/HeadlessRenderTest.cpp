// The render components in a run with no window: everything the game reads works, nothing draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace hc::test {
namespace {

using HeadlessRenderTest = RenderFixture;

// Follows the renderer count through a scene's life: 50 loaded, 49 with one switched off, 48 with
// another destroyed, 49 once the first is back, and 50 again after a reload.
TEST_F(HeadlessRenderTest, ASceneOfRenderComponentsRunsWithoutAnyDevice) {
    RenderWorld* world = engine->GetService<RenderWorld>();
    // The scene is registered as a function, so the second LoadScene below can build it afresh.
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
    // Find has to skip the inactive prop and return another one. Were it the same object, the
    // count would stay at 49 and the pointer used again below would be dead.
    engine->Destroy(*engine->Find("prop"));
    Frames(1);
    EXPECT_EQ(world->Renderers().size(), 48u);
    // Compared only for being different afterwards; the test does not fix how far the number
    // moves.
    const unsigned generation = world->RendererGeneration();
    prop->SetActive(true);
    EXPECT_EQ(world->Renderers().size(), 49u);
    EXPECT_NE(world->RendererGeneration(), generation);

    // A new scene clears it all.
    engine->LoadScene("scene");
    Frames(1);
    // 50 and not 99: the 49 renderers registered before the reload must be gone.
    EXPECT_EQ(world->Renderers().size(), 50u);
    EXPECT_EQ(world->Cameras().size(), 1u);
}

// Game code that overrides the enable steps and forgets its base.
class ForgetfulRenderer : public MeshRenderer {
  public:
    using MeshRenderer::MeshRenderer;
    // Neither override calls its base, so registration done inside MeshRenderer's own OnEnable
    // would miss this class.
    void OnEnable() override {}
    void OnDisable() override {}
};

TEST_F(HeadlessRenderTest, RegistrationFollowsEnablingEvenWhenASubclassSkipsItsBase) {
    RenderWorld* world = engine->GetService<RenderWorld>();
    std::vector<MeshRenderer*> renderers;
    std::vector<GameObject*> owners;
    // Odd indices get the forgetful kind and even ones the plain kind, so the steps below meet
    // both.
    for (int i = 0; i < 6; ++i) {
        GameObject& o = engine->CreateGameObject("prop");
        owners.push_back(&o);
        renderers.push_back(i % 2 ? &o.AddComponent<ForgetfulRenderer>(MeshPrimitives::Box(), nullptr)
                                  : &o.AddComponent<MeshRenderer>(MeshPrimitives::Box(), nullptr));
    }
    // Both lists are sorted by address, so the order inside the registry does not matter here. A
    // renderer registered twice still shows, because the lists would differ in length.
    auto registered = [&] {
        std::vector<MeshRenderer*> out(world->Renderers().begin(), world->Renderers().end());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto expected = [&](std::initializer_list<int> which) {
        std::vector<MeshRenderer*> out;
        for (int i : which) out.push_back(renderers[static_cast<size_t>(i)]);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(registered(), expected({0, 1, 2, 3, 4, 5}));
    // Takes out a forgetful renderer by its component, a plain one by its object and a plain one
    // by its component, which leaves 2, 3 and 5.
    renderers[1]->SetEnabled(false);
    owners[4]->SetActive(false);
    renderers[0]->SetEnabled(false);
    EXPECT_EQ(registered(), expected({2, 3, 5}));
    renderers[1]->SetEnabled(true);
    renderers[1]->SetEnabled(true);  // once only
    // Destruction has to unregister the forgetful kind as well; a frame passes before the registry
    // is read.
    engine->Destroy(*owners[3]);
    Frames(1);
    EXPECT_EQ(registered(), expected({1, 2, 5}));
    owners[4]->SetActive(true);  // it had left as the last in the list
    EXPECT_EQ(registered(), expected({1, 2, 4, 5}));

    // Cameras keep the order they joined in, holes and all.
    std::vector<Camera*> cameras;
    for (int i = 0; i < 4; ++i) cameras.push_back(&engine->CreateGameObject("cam").AddComponent<Camera>());
    // Going off and on sends camera 1 to the end, and camera 2 leaves, so 0, 3, 1 remain. This is
    // unlike Camera::main(), which goes by creation.
    cameras[1]->SetEnabled(false);
    cameras[1]->SetEnabled(true);
    cameras[2]->SetEnabled(false);
    EXPECT_EQ(world->Cameras(), (std::vector<Camera*>{cameras[0], cameras[3], cameras[1]}));
}

}  // namespace
}  // namespace hc::test
