// Where the traffic driver goes: lane offsets, the junction choice and following a path.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "TrafficFixture.h"

namespace hc::testing {

class AIVehicleRouteTest : public TrafficFixture {
  protected:
    // A junction at the origin: way 1 leaves east (a path's first node, "1"), way 2 enters from the
    // north (a path's last node, "4"), way 3 leaves west, way 4 enters from the south on a one-way
    // street. Each way node links to a far node on its other side.
    WaysControl& AddJunction() {
        AddManager({0, 0, -300});
        GameObject& centre = engine.CreateGameObject("Junction");
        centre.SetActive(false);
        auto& junction = centre.AddComponent<WaysControl>();
        struct Way {
            const char* name;
            Vector3 at;
            bool leaves;
        };
        const Way ways[4] = {{"1", {15, 0, 0}, true},
                             {"4", {0, 0, 15}, false},
                             {"1", {-15, 0, 0}, true},
                             {"6", {0, 0, -15}, false}};
        Ref<Transform>* slots[4] = {&junction.way1, &junction.way2, &junction.way3, &junction.way4};
        for (int k = 0; k < 4; ++k) {
            Node& way = AddNode(ways[k].name, ways[k].at);
            Node& beyond = AddNode("far", ways[k].at * 3.0f);
            Link(beyond, &way.transform(), &way.transform());
            if (ways[k].leaves) {
                Link(way, &centre.transform(), &beyond.transform());
            } else {
                Link(way, &beyond.transform(), &centre.transform());
            }
            *slots[k] = way.transform();
            wayNodes[k] = &way;
        }
        junction.ways = 4;
        junction.way1Mode = junction.way2Mode = junction.way3Mode = 1;
        junction.way4Mode = 0;
        centre.SetActive(true);
        return junction;
    }

    Node* wayNodes[4] = {};
};

TEST_F(AIVehicleRouteTest, JunctionChoiceNeverTurnsBackNorAgainstAOneWayStreet) {
    WaysControl& junction = AddJunction();
    AIVehicle& car = AddCar({0, 0, -30});
    Frames(1);
    std::set<int> chosen;
    for (int i = 0; i < 200; ++i) {
        car.currentNode = junction.transform();
        car.lastNode = wayNodes[1]->transform();  // came in from the north way
        const Ref<Transform> next = car.RandomWay(junction.transform(), junction.ways);
        ASSERT_TRUE(next);
        ASSERT_NE(next.Get(), car.lastNode.Get());
        int k = 0;
        while (k < 4 && next.Get() != &wayNodes[k]->transform()) ++k;
        ASSERT_LT(k, 4);
        chosen.insert(k + 1);
        // A way named "1" is left along its next links, another one along its previous links.
        EXPECT_EQ(car.wayMove, next->gameObject().name == "1" ? WayMove::Right : WayMove::Left);
        EXPECT_EQ(car.myStatue, wayNodes[k]->nodeState);
        EXPECT_FALSE(car.oneWay);
    }
    EXPECT_EQ(chosen, (std::set<int>{1, 3}));
}

TEST_F(AIVehicleRouteTest, DeadEndButForAOneWayStreetAgainstItTurnsBackOnTheTwoWayStreet) {
    WaysControl& junction = AddJunction();
    junction.way1 = nullptr;  // left: the north way it came along and the one-way street entering
    junction.way3 = nullptr;  // from the south
    AIVehicle& car = AddCar({0, 0, -30});
    Frames(1);
    for (int i = 0; i < 50; ++i) {
        car.currentNode = junction.transform();
        car.lastNode = wayNodes[1]->transform();
        ASSERT_EQ(car.RandomWay(junction.transform(), junction.ways).Get(), &wayNodes[1]->transform());
        // Out again along its previous links, on the two-way street's other lane.
        EXPECT_EQ(car.wayMove, WayMove::Left);
        EXPECT_FALSE(car.oneWay);
    }
}

TEST_F(AIVehicleRouteTest, TurningFromAWideAvenueIntoANarrowOneWayStreetTakesALaneOfTheNarrowStreet) {
    WaysControl& junction = AddJunction();
    junction.way1Mode = 0;    // the east way: a narrow one-way street leaving the junction
    junction.way3 = nullptr;  // the only way on
    wayNodes[0]->widthDistance = 2.5f;
    wayNodes[1]->widthDistance = 7;  // the avenue it came along
    AIVehicle& car = AddCar({0, 0, -30});
    Frames(1);
    for (int i = 0; i < 50; ++i) {
        car.currentNode = junction.transform();
        car.lastNode = wayNodes[1]->transform();
        car.oneWay = false;
        car.widthDistanceRefrash(wayNodes[1]);
        ASSERT_EQ(car.RandomWay(junction.transform(), junction.ways).Get(), &wayNodes[0]->transform());
        EXPECT_TRUE(car.oneWay);
        EXPECT_LE(std::abs(car.widthDistance), 2.5f);
    }
}

TEST_F(AIVehicleRouteTest, TurningCarKeepsToItsLaneUntilTheCornerThenHeadsForTheNewLane) {
    WaysControl& junction = AddJunction();
    // Coming south along the north way's lane (3 to its right), turning left into the east way.
    junction.way3 = nullptr;
    AIVehicle& car = AddCar({-3, 0, 12}, 180);
    Frames(1);
    car.lastNode = wayNodes[1]->transform();
    car.currentNode = junction.transform();
    car.widthDistance = 3;
    car.nextNode = car.RandomWay(junction.transform(), junction.ways);
    ASSERT_EQ(car.nextNode.Get(), &wayNodes[0]->transform());
    car.waysActive = true;
    Frames(1);
    EXPECT_NEAR(car.targetAngle, 0, 1);  // along its lane, not across the corner
    car.transform().SetPosition({-3, 0, -1});
    Frames(1);
    EXPECT_LT(car.targetAngle, -60);  // at the corner: into the east way's lane
}

TEST_F(AIVehicleRouteTest, SingleWayJunctionKeepsTheIncomingNode) {
    WaysControl& junction = AddJunction();
    junction.ways = 1;
    AIVehicle& car = AddCar({0, 0, -30});
    Frames(1);
    car.currentNode = junction.transform();
    EXPECT_EQ(car.RandomWay(junction.transform(), 1).Get(), &junction.transform());
    EXPECT_EQ(car.randomWays, 1);
}

TEST_F(AIVehicleRouteTest, LaneOffsetKeepsRightOnTwoWayStreetsAndAnywhereOnOneWay) {
    AddManager({0, 0, -300});
    AIVehicle& car = AddCar({0, 0, -30});
    Node& wide = AddNode("1", {0, 0, 0});
    wide.widthDistance = 7;
    Node& narrow = AddNode("2", {0, 0, 10});
    narrow.widthDistance = 2.5f;
    bool sawLeft = false;
    for (int i = 0; i < 100; ++i) {
        car.oneWay = false;
        car.maxWidthDistance = 0;
        car.widthDistanceRefrash(&wide);
        EXPECT_GE(car.widthDistance, 3);
        EXPECT_LE(car.widthDistance, 7);
        EXPECT_EQ(car.maxWidthDistance, 7);
        car.oneWay = true;
        car.widthDistanceRefrash(&narrow);
        EXPECT_LE(std::abs(car.widthDistance), 2.5f);
        sawLeft = sawLeft || car.widthDistance < 0;
    }
    EXPECT_TRUE(sawLeft);
    // The same node again keeps the offset.
    const float kept = car.widthDistance;
    car.widthDistanceRefrash(&narrow);
    EXPECT_EQ(car.widthDistance, kept);
}

TEST_F(AIVehicleRouteTest, DriverStepsAlongItsLaneAndChoosesAWayAtTheJunction) {
    WaysControl& junction = AddJunction();
    // A car coming south toward the junction on the north way, following previous links... it is
    // the way's last node, so it runs along next links into the junction.
    AIVehicle& car = AddCar({0, 0, 40}, 180);
    car.wayMove = WayMove::Right;
    car.myStatue = Node::kPreviousPoint;
    car.nextNode = wayNodes[1]->transform();
    Frames(1);
    // Too far from the way node: it heads there, steering toward it.
    EXPECT_EQ(car.nextNode.Get(), &wayNodes[1]->transform());
    car.transform().SetPosition({0, 0, 15 + kNose + 5});
    Frames(1);
    EXPECT_EQ(car.currentNode.Get(), &wayNodes[1]->transform());
    EXPECT_EQ(car.nextNode.Get(), &junction.transform());
    EXPECT_EQ(car.lastNode.Get(), &wayNodes[1]->transform());
    car.transform().SetPosition({0, 0, kNose + 3});
    Frames(1);
    EXPECT_EQ(car.currentNode.Get(), &junction.transform());
    EXPECT_TRUE(car.waysActive);
    const Ref<Transform> chosen = car.nextNode;
    EXPECT_TRUE(chosen == &wayNodes[0]->transform() || chosen == &wayNodes[2]->transform());
    Frames(5);
    EXPECT_EQ(car.nextNode.Get(), chosen.Get());  // chosen once per visit
    EXPECT_LE(std::abs(car.targetAngle), 65);
}

}  // namespace hc::testing
