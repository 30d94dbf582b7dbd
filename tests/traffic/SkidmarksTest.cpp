#include <gtest/gtest.h>

#include <cmath>

#include "VehicleControlFixture.h"
#include "content/cars/SkidmarkLayer.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "traffic/Skidmarks.h"
#include "traffic/WheelSkidmarks.h"

namespace hc::testing {

class SkidmarksTest : public VehicleControlFixture {
  protected:
    Skidmarks& marks = *AddSkidmarks(engine).GetComponent<Skidmarks>();
    const Mesh& mesh = *marks.MarkMesh();

    // A straight strip of `n` points one unit apart along +z, starting a new strip.
    int Strip(int n, float strength = 0.5f, float x = 0) {
        int last = -1;
        for (int i = 0; i < n; ++i)
            last = marks.AddSkidMark({x, 0, static_cast<float>(i)}, {0, 1, 0}, strength, last);
        return last;
    }
};

TEST_F(SkidmarksTest, StripPointsBecomeQuadsOfTheMarkWidthWithTheStrengthInAlpha) {
    EXPECT_EQ(marks.AddSkidMark({5, 0, 5}, {0, 1, 0}, 0.3f, -1), 0);
    Step();
    EXPECT_EQ(mesh.vertexCount(), 0);  // a lone point draws nothing

    EXPECT_EQ(marks.AddSkidMark({0, 0, 0}, {0, 1, 0}, -0.1f, -1), -1);  // nothing added
    EXPECT_EQ(marks.numMarks, 1);

    const int first = marks.AddSkidMark({0, 0, 0}, {0, 1, 0}, 0.3f, -1);
    const int second = marks.AddSkidMark({0, 0, 1}, {0, 1, 0}, 3.0f, first);
    marks.AddSkidMark({0, 0, 2}, {0, 1, 0}, 0.6f, second);
    Step();
    ASSERT_EQ(mesh.vertexCount(), 8);
    ASSERT_EQ(mesh.triangleCount(), 4);
    // The first point borrows its sideways direction from the second: both ends are square.
    const auto& v = mesh.vertices();
    const float half = 0.275f / 2;
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(std::abs(v[static_cast<size_t>(k)].x), half, 1e-5f) << k;
        EXPECT_NEAR(v[static_cast<size_t>(k)].y, 0.02f, 1e-5f) << k;  // lifted off the ground
    }
    EXPECT_NEAR(v[0].x, -v[1].x, 1e-6f);
    EXPECT_FLOAT_EQ(v[0].z, 0);
    EXPECT_FLOAT_EQ(v[3].z, 1);
    const auto& c = mesh.colors();
    EXPECT_FLOAT_EQ(c[0].a, 0.3f);
    EXPECT_FLOAT_EQ(c[2].a, 1.0f);  // strength is capped at 1
    EXPECT_FLOAT_EQ(c[6].a, 0.6f);
    EXPECT_EQ(c[0].r + c[0].g + c[0].b, 0);
    // Both triangles of a quad face up.
    const auto& t = mesh.triangles();
    for (size_t tri = 0; tri < t.size(); tri += 3) {
        const Vector3 n = glm::cross(v[t[tri + 1]] - v[t[tri]], v[t[tri + 2]] - v[t[tri]]);
        EXPECT_GT(std::abs(n.y), 0) << tri;
    }
}

TEST_F(SkidmarksTest, MeshIsRebuiltOnlyInFramesThatAddedPoints) {
    Strip(3);
    Step();
    const auto version = mesh.version();
    Step(3);
    EXPECT_EQ(mesh.version(), version);
    Strip(2, 0.5f, 4);
    Step();
    EXPECT_NE(mesh.version(), version);
    EXPECT_EQ(mesh.vertexCount(), 12);  // two segments of the first strip, one of the second
}

TEST_F(SkidmarksTest, RingOverwritesTheOldestPointsAndDropsTheirSegments) {
    // A segment is kept only while its previous point is newer than the oldest one in the ring:
    // with the ring full, the first segment already goes.
    Strip(1024);
    Step();
    EXPECT_EQ(mesh.vertexCount(), 4 * 1022);
    // The 1025th point lands in slot 0 and starts a strip of its own; the next segment goes too.
    marks.AddSkidMark({9, 0, 0}, {0, 1, 0}, 0.5f, -1);
    EXPECT_EQ(marks.numMarks, 1025);
    EXPECT_EQ(marks.skidmarks[0].pos.x, 9);
    Step();
    EXPECT_EQ(mesh.vertexCount(), 4 * 1021);
}

TEST_F(SkidmarksTest, SlidingWheelsLeaveMarksHalfTheirSlipStrong) {
    VehicleControl& car = AddCar();
    const auto wheels = car.gameObject().GetComponentsInChildren<WheelSkidmarks>();
    ASSERT_EQ(wheels.size(), 4u);  // one each, however they were attached
    ASSERT_TRUE(wheels[0]->skidmarks);
    Seconds(0.5f);
    EXPECT_EQ(marks.numMarks, 0);  // standing still marks nothing

    // Shoved sideways: the tyres slide across the street.
    Body(car).velocity = car.transform().Right() * 12.0f;
    Step(2);
    ASSERT_GT(marks.numMarks, 0);
    const markSection& m = marks.skidmarks[0];
    EXPECT_GT(m.intensity, 0.2f);
    EXPECT_LE(m.intensity, 1.0f);
    EXPECT_NEAR(m.normal.y, 1, 1e-3f);
    Seconds(3);
    EXPECT_GT(mesh.vertexCount(), 0);
    EXPECT_LT(UnitsPerSecond(car), 1);
    const int settled = marks.numMarks;
    Seconds(1);
    EXPECT_EQ(marks.numMarks, settled);  // the strips ended with the slide
    for (const WheelSkidmarks* w : wheels) EXPECT_EQ(w->lastSkidmark, -1);
}

TEST_F(SkidmarksTest, ACarStoppedOnItsHandBrakeSettlesAndMarksNothing) {
    // Braking from speed with a little steering, as a traffic driver stops at a light.
    VehicleControl& car = AddCar({0, 0.3f, 0}, 0, VehicleStatus::AI);
    AIVehicle& driver = *car.gameObject().GetComponent<AIVehicle>();
    driver.SetEnabled(false);  // steered from here
    driver.AIAccel = 0.5f;
    Seconds(2);
    driver.AIAccel = 0;
    driver.AIBrake = true;
    driver.AISteer = 0.15f;
    Until([&] { return UnitsPerSecond(car) < 0.3f; }, 10);
    Seconds(1);
    const int before = marks.numMarks;
    Seconds(3);
    EXPECT_EQ(marks.numMarks, before);
    EXPECT_LT(UnitsPerSecond(car), 0.05f);
    EXPECT_LT(glm::length(Body(car).angularVelocity), 0.05f);
}

class SkidmarksMissingTest : public VehicleControlFixture {};

TEST_F(SkidmarksMissingTest, WheelsWithoutASkidmarksObjectSayItOnceAndMarkNothing) {
    CaptureSink log;
    VehicleControl& car = AddCar();
    Body(car).velocity = car.transform().Right() * 12.0f;
    Seconds(1);
    int said = 0;
    for (const LogEntry& e : log.Entries())
        said += e.text == "No skidmarks object found. Skidmarks will not be drawn";
    EXPECT_EQ(said, 4);
    for (const WheelSkidmarks* w : car.gameObject().GetComponentsInChildren<WheelSkidmarks>())
        EXPECT_EQ(w->lastSkidmark, -1);
}

}  // namespace hc::testing
