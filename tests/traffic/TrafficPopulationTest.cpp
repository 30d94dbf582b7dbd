// Cars created by the population creator on traffic nodes: out of the camera's view, on free nodes,
// up to the cap, on their lane; removed far from the player with their count given back.
#include <gtest/gtest.h>

#include <vector>

#include "TrafficFixture.h"
#include "ai/CreateAI.h"
#include "ai/FarObjectRemover.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

namespace hc::testing {

class TrafficPopulationTest : public TrafficFixture {
  protected:
    static constexpr int kNodeLayer = 13;

    // A two-way street along x through the origin, nodes every 12, each with its trigger.
    void AddStreet() {
        for (int k = 0; k < 17; ++k) {
            Node& node = AddNode(std::to_string(k + 1), {-96 + 12.0f * static_cast<float>(k), 0, 0});
            node.mode = "TwoWay";
            node.widthDistance = 6;
            node.gameObject().layer = kNodeLayer;
            // The street's two ends lead nowhere: no car is made there.
            if (k > 0 && k < 16) node.gameObject().AddComponent<SphereCollider>().isTrigger = true;
            street.push_back(&node);
        }
        for (size_t k = 0; k < street.size(); ++k) {
            Transform* previous = &street[k == 0 ? k : k - 1]->transform();
            Transform* next = &street[k + 1 == street.size() ? k : k + 1]->transform();
            Link(*street[k], previous, next);
        }
    }
    TemplateRef CarTemplate() {
        return MakeTemplate("TestCar", [this](Engine&) -> GameObject& {
            return AddCar({0, 0, 0}).gameObject();
        });
    }
    Camera& AddCamera() {
        GameObject& rig = engine.CreateGameObject("Main Camera");
        rig.tag = "MainCamera";
        rig.transform().SetPositionAndRotation({0, 10, -40}, Rot::Euler(10, 0, 0));
        auto& camera = rig.AddComponent<Camera>();
        camera.fieldOfView = 20;  // a narrow view leaves more of the street out of sight than the cap needs
        return camera;
    }
    std::vector<AIVehicle*> Cars() const { return engine.FindObjectsOfType<AIVehicle>(); }

    std::vector<Node*> street;
};

TEST_F(TrafficPopulationTest, CarsAppearOnFreeNodesOutOfViewUpToTheCapFacingTheirLane) {
    AIContoller& manager = AddManager({0, 0, 0});
    manager.maxVehicles = 3;
    manager.vehicleTemplates = {CarTemplate()};
    AddStreet();
    const Camera& camera = AddCamera();
    auto& creator = engine.CreateGameObject("Creator").AddComponent<CreateAI>();
    creator.createHumans = false;
    creator.nodeMask = 1 << kNodeLayer;
    int most = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        Frames(1);
        most = std::max(most, manager.currentVehicles);
        for (AIVehicle* car : Cars()) {
            const Bounds box = car->gameObject().GetComponent<BoxCollider>()->WorldBounds();
            ASSERT_TRUE(camera.IsOutsideFrustum(box)) << "a car in view at " << Now() << " s";
        }
    }
    EXPECT_EQ(most, 3);
    const std::vector<AIVehicle*> cars = Cars();
    ASSERT_EQ(cars.size(), 3u);
    for (size_t a = 0; a < cars.size(); ++a) {
        const AIVehicle& car = *cars[a];
        EXPECT_EQ(car.gameObject().name, "AIVehicle");
        ASSERT_TRUE(car.currentNode);
        const Node& node = *car.currentNode->gameObject().GetComponent<Node>();
        // Faces the node it runs toward and stands right of the centre line by the node's width.
        const Ref<Transform>& ahead = car.wayMove == WayMove::Left ? node.previousNode : node.nextNode;
        EXPECT_EQ(car.nextNode.Get(), ahead.Get());
        EXPECT_GT(Vec::Dot(car.transform().Forward(), ahead->Position() - node.transform().Position()), 0);
        const Vector3 offset = car.transform().Position() - node.transform().Position();
        EXPECT_NEAR(Vec::Dot(offset, car.transform().Right()), node.widthDistance, 0.01f);
        EXPECT_NEAR(car.transform().Position().y, 0.5f, 0.01f);
        for (size_t b = a + 1; b < cars.size(); ++b) {
            EXPECT_GT(Vec::Distance(car.transform().Position(), cars[b]->transform().Position()), 20);
        }
    }

    // The player walks away: every car goes and gives its place back.
    manager.player->SetPosition({0, 0, 400});
    creator.createVehicles = false;
    Frames(2);
    EXPECT_TRUE(Cars().empty());
    EXPECT_EQ(manager.currentVehicles, 0);
}

}  // namespace hc::testing
