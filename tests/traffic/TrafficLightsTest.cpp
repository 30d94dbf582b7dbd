// Junction light phases and the lamps that show them.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "TrafficFixture.h"
#include "traffic/TrafficLight.h"

namespace hc::testing {

// Builds a four-way crossing with a fixed light plan, runs the engine to chosen moments and reads
// the result as short strings, one letter per way or one digit per lamp part. AddCrossing has to
// come first, because it fills the node array that Lights and the lamp set-up read. The last test
// needs no engine: it steps the junction's clock by hand to check the hand-over between phases.
class TrafficLightsTest : public TrafficFixture {
  protected:
    // A crossing with four ways: 1 and 2 share the first phase, 3 and 4 the second.
    WaysControl& AddCrossing(Vector3 playerAt) {
        AddManager(playerAt);
        GameObject& centre = engine.CreateGameObject("Junction");
        // Kept inactive while the ways and timings are filled in, so the junction starts with its
        // whole plan in place.
        centre.SetActive(false);
        auto& junction = centre.AddComponent<WaysControl>();
        const std::array<Vector3, 4> at{{{20, 0, 0}, {-20, 0, 0}, {0, 0, 20}, {0, 0, -20}}};
        Transform* slots[4] = {};
        for (size_t k = 0; k < 4; ++k) {
            nodes[k] = &AddNode(std::to_string(k + 1), at[k]);
            slots[k] = &nodes[k]->transform();
        }
        for (Node* node : nodes) Link(*node, &centre.transform(), &centre.transform());
        junction.ways = 4;
        junction.way1 = slots[0];
        junction.way2 = slots[1];
        junction.way3 = slots[2];
        junction.way4 = slots[3];
        junction.TCActive = true;
        // One bit mask per phase, lowest bit for way 1: 0b0011 gives green to ways 1 and 2, 0b1100
        // to ways 3 and 4.
        junction.trafficNumbers = {0b0011, 0b1100};
        junction.TrafficWays = 2;
        junction.TrafficTime = 10;
        centre.SetActive(true);
        return junction;
    }
    // One letter per node in way order, so "GGRR" means ways 1 and 2 are green. Any mode other
    // than Go or Wait reads as 'R'.
    std::string Lights() const {
        std::string s;
        for (const Node* node : nodes) {
            s += node->trafficMode == TrafficMode::Go     ? 'G'
                 : node->trafficMode == TrafficMode::Wait ? 'A'
                                                          : 'R';
        }
        return s;
    }
    TrafficLight& AddLamp(Node& node, Vector3 at) {
        GameObject& lamp = engine.CreateGameObject("Lamp");
        lamp.transform().SetPosition(at);
        auto& light = lamp.AddComponent<TrafficLight>();
        light.currentNode = node.transform();
        light.redLight = engine.CreateGameObject("RedLight", &lamp.transform());
        light.yellowLight = engine.CreateGameObject("YellowLight", &lamp.transform());
        light.greenLight = engine.CreateGameObject("GreenLight", &lamp.transform());
        return light;
    }
    // Digits run red, yellow, green: "001" is a green lamp, "000" a dark one.
    static std::string Shown(const TrafficLight& lamp) {
        std::string s;
        for (const Ref<GameObject>& part : {lamp.redLight, lamp.yellowLight, lamp.greenLight})
            s += part->ActiveSelf() ? '1' : '0';
        return s;
    }

    std::array<Node*, 4> nodes{};
};

TEST_F(TrafficLightsTest, PhasesShowGreenAndRedThenThreeSecondsOfAmberThenSwap) {
    AddCrossing({0, 0, 0});
    struct Moment {
        double at;
        const char* lights;
    };
    // Green 10 s, amber 3 s, the other phase green 10 s, amber 3 s, back to the first.
    const Moment moments[] = {{0.1, "GGRR"},  {9.9, "GGRR"},  {10.1, "AAAA"}, {12.9, "AAAA"},
                              {13.1, "RRGG"}, {22.9, "RRGG"}, {23.1, "AAAA"}, {26.1, "GGRR"}};
    for (const Moment& m : moments) {
        // Stepping by the time still left to each moment keeps the rounding to whole frames from
        // adding up.
        Seconds(m.at - Now());
        EXPECT_EQ(Lights(), m.lights) << "at " << m.at << " s";
    }
    for (const Node* node : nodes) EXPECT_TRUE(node->trafficNode);
}

TEST_F(TrafficLightsTest, LightsKeepTheirCycleFarFromThePlayer) {
    AddCrossing({0, 0, 1000});
    Seconds(20);
    // 20 s falls in the second green, which runs from 13 to 23 s.
    EXPECT_EQ(Lights(), "RRGG");  // held, the cars waiting at its red would wait for good
}

TEST_F(TrafficLightsTest, LampShowsItsNodesLightNearThePlayerAndGoesDarkFarAway) {
    WaysControl& junction = AddCrossing({0, 0, 0});
    TrafficLight& near = AddLamp(*nodes[0], {22, 0, 3});
    TrafficLight& far = AddLamp(*nodes[2], {0, 0, 210});
    Frames(1);
    EXPECT_EQ(Shown(near), "001");
    // Its node is red in this phase, so a lit lamp would read "100"; "000" shows that distance
    // turned it off.
    EXPECT_EQ(Shown(far), "000");
    Seconds(11 - Now());
    EXPECT_EQ(Shown(near), "010");
    Seconds(14 - Now());
    EXPECT_EQ(Shown(near), "100");
    EXPECT_EQ(junction.TrafficNumber, 2);
}

TEST(TrafficLightClock, AmberOnlyAfterTheGreenRunsOutAndThePhaseWraps) {
    WaysControl::Clock clock{0.5f, WaysControl::kAmberSeconds, 3};
    // ModeOf counts phases from 0 while number counts from 1, so phase 3 is index 2.
    EXPECT_EQ(clock.ModeOf(2), TrafficMode::Go);
    EXPECT_EQ(clock.ModeOf(0), TrafficMode::Stop);
    clock.Step(0.5f, 8, 3);  // the green runs out and the amber counts down in the same step
    EXPECT_EQ(clock.ModeOf(2), TrafficMode::Wait);
    // The step is taken off the amber too: 3 - 0.5 = 2.5.
    EXPECT_EQ(clock.waitTimer, 2.5f);
    clock.Step(2.5f, 8, 3);  // amber over: from the last phase back to the first
    EXPECT_EQ(clock.number, 1);
    EXPECT_EQ(clock.timer, 8);
    EXPECT_EQ(clock.ModeOf(0), TrafficMode::Go);
}

}  // namespace hc::testing
