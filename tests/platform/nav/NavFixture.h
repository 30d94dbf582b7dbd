#pragma once
// An engine with a navigation service and small hand-made layouts to bake, plus frame stepping.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavBakeGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationService.h"

namespace hc::test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kInf = std::numeric_limits<float>::infinity();

inline std::string Show(const Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance) {
    if (Vec::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

inline float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Layout pieces. Ground tops are at y = 0.
inline void AddGround(NavBakeGeometry& g, float minX, float maxX, float minZ, float maxZ, int area = 1) {
    g.AddBox(Vector3{(minX + maxX) * 0.5f, -0.5f, (minZ + maxZ) * 0.5f},
             Vector3{(maxX - minX) * 0.5f, 0.5f, (maxZ - minZ) * 0.5f}, kIdentity, area);
}

inline void AddBlock(NavBakeGeometry& g, Vector3 center, Vector3 halfExtents) {
    g.AddBox(center, halfExtents, kIdentity, 0);
}

class NavFixture : public testing::Test {
  protected:
    NavFixture() : nav(engine.AddService<NavigationService>()) {
        nav.ClearGeometrySources();
        nav.bakeSettings.tileSize = 16.0f;
    }

    // A 40 x 40 square of ground around the origin.
    NavBakeGeometry Square() {
        NavBakeGeometry g;
        AddGround(g, -20, 20, -20, 20);
        return g;
    }
    // The square with a wall across it at x = 0 from z = -8 to z = 8.
    NavBakeGeometry SquareWithWall() {
        NavBakeGeometry g = Square();
        AddBlock(g, {0, 1, 0}, {0.5f, 1, 8});
        return g;
    }

    // How far the bake keeps walkable ground from walls: the agent radius in whole cells.
    float Clearance() const {
        return std::ceil(nav.bakeSettings.agentRadius / nav.bakeSettings.cellSize) *
               nav.bakeSettings.cellSize;
    }

    NavMeshAgent& MakeAgent(Vector3 at, const std::string& name = "walker") {
        GameObject& object = engine.CreateGameObject(name);
        object.transform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.RunFrame(dt);
    }
    // Steps until the predicate holds, at most `seconds` of game time; true when it held.
    template <class F>
    bool RunUntil(F&& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            engine.RunFrame(kFrame);
        }
        return done();
    }

    Engine engine;
    NavigationService& nav;
};

}  // namespace hc::test
