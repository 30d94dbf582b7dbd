/*
 * Looks over the computer-driven vehicles after each frame and records what goes wrong with them.
 * Each vehicle has a record, keyed by its creation index, that holds its last position and the
 * times its troubles began. A trouble that lasts too long becomes one fault line and one count,
 * and is not reported again for that vehicle. Vehicles with a finite pose are then compared pair
 * by pair to find those standing inside each other.
 */
#include "bench/traffic/TrafficWatch.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/city/CityInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "traffic/AIVehicle.h"

namespace hc::bench {

namespace {
// Added on both sides of a street's half-width.
constexpr float kRoadMargin = 1;  // a wheel over the kerb is still on the road
// Centres closer than the two half-widths together: inside each other (a bike is a quarter as wide).
constexpr float kCarHalfWidth = 1, kBikeHalfWidth = 0.25f;
// Both vehicles of a pair must be slower than this to count as stuck; driving closely past each
// other does not.
constexpr float kStill = 0.5f;        // units/s
constexpr double kSpeedWindow = 0.5;  // seconds
}  // namespace

TrafficWatch::TrafficWatch() {
    // HC_TRAFFIC_TRACE=<creation index> prints that car's state four times a second.
    if (const char* id = std::getenv("HC_TRAFFIC_TRACE")) traceId_ = std::strtoull(id, nullptr, 10);
}

// A point is on the road when it lies in the band of at least one street and also inside the box
// that the outermost streets enclose. The box is needed because a band has no ends of its own and
// would otherwise run on past the city.
bool TrafficWatch::OnRoad(Engine&, Vector3 p) {
    const CityInfo* info = CityInfo::Find();
    // With no city layout to judge by, every point counts as road, so no off-road faults arise.
    if (!info || !info->layout) return true;
    const Vector3 local = info->transform().InverseTransformPoint(p);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    bool inBand = false;
    for (const auto& s : info->layout->streets) {
        // A street at 40 with half-width 5 covers 34 to 46.
        const float lo = s.at - s.halfWidth - kRoadMargin, hi = s.at + s.halfWidth + kRoadMargin;
        // A street along Z is bounded in x, so it widens the box in x only; the others do the same
        // in z.
        if (s.alongZ) {
            minX = std::min(minX, lo), maxX = std::max(maxX, hi);
            inBand = inBand || (local.x >= lo && local.x <= hi);
        } else {
            minZ = std::min(minZ, lo), maxZ = std::max(maxZ, hi);
            inBand = inBand || (local.z >= lo && local.z <= hi);
        }
    }
    return inBand && local.x >= minX && local.x <= maxX && local.z >= minZ && local.z <= maxZ;
}

void TrafficWatch::Fault(double t, const std::string& what) {
    // Holds only the time prefix; the text is joined as a string, so its length is not limited
    // here.
    char line[64];
    std::snprintf(line, sizeof line, "%.2f s: ", t);
    faults_.push_back(line + what);
}

void TrafficWatch::AfterFrame(Engine& engine) {
    // Time since the level loaded, the one clock that all the spells below are measured on.
    const double t = engine.time().timeSinceLevelLoad;
    struct Live {
        std::uint64_t id;
        Vector3 at;
        float speed;
        bool bike;
    };
    std::vector<Live> live;
    for (const AIVehicle* driver : engine.FindObjectsOfType<AIVehicle>()) {
        if (driver->vehicleStatus != VehicleStatus::AI) continue;
        const GameObject& object = driver->gameObject();
        const std::uint64_t id = object.CreationIndex();
        const Vector3 at = object.transform().Position();
        // Finds the vehicle's record or makes a new one; fresh is true only the first time it is
        // seen.
        auto [it, fresh] = cars_.try_emplace(id);
        Car& car = it->second;
        if (fresh) {
            ++counts_.carsSeen;
            // Makes the first step of the distance sum zero instead of a jump from the record's
            // initial position.
            car.at = at;
        }
        // From the ground covered over a short while, not the body's velocity: a far car without
        // physics has none, and out of view its pose is written only every few frames.
        if (fresh || t - car.sampledAt >= kSpeedWindow) {
            // 6 units in 0.5 s give 12 units/s. It is the straight line between two samples, and
            // the value stands until the next sample.
            if (!fresh) car.speed = Vec::Distance(at, car.sample) / static_cast<float>(t - car.sampledAt);
            car.sample = at;
            car.sampledAt = t;
        }
        const float speed = car.speed;
        const std::string name = "car " + std::to_string(id);
        // Must come before the distance sum, which a single NaN would spoil for good. It catches
        // infinite values too, and such a vehicle skips the remaining checks and the pair test.
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) {
            if (!car.nanFault) Fault(t, name + " has a NaN pose"), ++counts_.nan;
            car.nanFault = true;
            continue;
        }
        counts_.distance += Vec::Distance(at, car.at);
        car.at = at;
        if (at.y < kFloor && !car.fellFault) {
            car.fellFault = true;
            ++counts_.fell;
            Fault(t, name + " fell through the world");
        }
        if (OnRoad(engine, at)) {
            // The longest spell is updated only on the return to the road, so a vehicle still off
            // at the end does not count towards it.
            if (car.offRoadSince >= 0)
                counts_.longestOffRoad = std::max(counts_.longestOffRoad, t - car.offRoadSince);
            // A negative time means no spell is running; onSideSince uses the same mark.
            car.offRoadSince = -1;
        } else {
            if (car.offRoadSince < 0) car.offRoadSince = t;
            // offRoadFault is never cleared here, so a vehicle that leaves the roads twice is
            // still counted once.
            if (t - car.offRoadSince > kOffRoadSeconds && !car.offRoadFault) {
                car.offRoadFault = true;
                ++counts_.offRoad;
                char where[64];
                std::snprintf(where, sizeof where, " left the roads at (%.0f, %.0f)", at.x, at.z);
                Fault(t, name + where);
            }
        }
        // The up vector's height is the cosine of the tilt, so below 0.3 means leaning more than
        // about 72 degrees.
        if (object.transform().Up().y < 0.3f) {
            if (car.onSideSince < 0) car.onSideSince = t;
            if (t - car.onSideSince > kOverturnedSeconds && !car.sideFault) {
                car.sideFault = true;
                ++counts_.overturned;
                Fault(t, name + " lies on its side");
            }
        } else {
            car.onSideSince = -1;
        }
        // True on the frame where the quarter-second number changes: at 1.01 s it is 4, one frame
        // earlier (0.993 s) it was 3.
        if (traceId_ == id && static_cast<int>(t * 4) != static_cast<int>((t - 1.0 / 60) * 4)) {
            const Vector3 next = driver->nextNode ? driver->nextNode->Position() : Vector3{0, 0, 0};
            std::printf(
                "trace %.2f s: car %llu at (%.1f, %.1f, %.1f) yaw %.0f speed %.1f accel %.2f steer %.2f "
                "brake %d "
                "rear %d far %d bike %d; next (%.0f, %.0f) lane %.1f target %.0f ray %.0f stop %d\n",
                t, static_cast<unsigned long long>(id), at.x, at.y, at.z, object.transform().EulerAngles().y,
                speed, driver->AIAccel, driver->AISteer, driver->AIBrake ? 1 : 0, driver->RearGear ? 1 : 0,
                driver->IsFar() ? 1 : 0, driver->isBike ? 1 : 0, next.x, next.z, driver->widthDistance,
                driver->targetAngle, driver->raycastSteer, driver->trafficStop ? 1 : 0);
            for (int ray = 0; ray < 6; ++ray) {
                float d = 0;
                if (const Transform* seen = driver->Seen(ray, d)) {
                    const Transform& root = const_cast<Transform*>(seen)->Root();
                    std::printf("  ray %d: %s %llu (%.0f, %.0f) at %.1f\n", ray,
                                root.gameObject().name.str().c_str(),
                                static_cast<unsigned long long>(root.gameObject().CreationIndex()),
                                root.Position().x, root.Position().z, d);
                }
            }
        }
        live.push_back({id, at, speed, driver->isBike});
    }
    // The peak of vehicles with a finite pose in a single frame, not the number seen over the run.
    counts_.mostLive = std::max(counts_.mostLive, static_cast<int>(live.size()));
    for (size_t a = 0; a < live.size(); ++a) {
        for (size_t b = a + 1; b < live.size(); ++b) {
            // The smaller index goes first, so a pair has the same key whatever order the search
            // returns the two in.
            const auto key =
                std::make_pair(std::min(live[a].id, live[b].id), std::max(live[a].id, live[b].id));
            // Two cars touch below 2 units, a car and a bike below 1.25, two bikes below 0.5.
            const float touching = (live[a].bike ? kBikeHalfWidth : kCarHalfWidth) +
                                   (live[b].bike ? kBikeHalfWidth : kCarHalfWidth);
            const bool stuck = Vec::Distance(live[a].at, live[b].at) < touching && live[a].speed < kStill &&
                               live[b].speed < kStill;
            if (!stuck) {
                // One frame apart or moving restarts the pair's clock, so only an unbroken spell
                // reaches the limit.
                closeSince_.erase(key);
                continue;
            }
            // Inserts t only when the pair has no entry yet, so this yields the time the spell
            // began.
            const double since = closeSince_.try_emplace(key, t).first->second;
            // pairFaulted_ outlives the erased clock, so a pair that gets stuck again is not
            // counted twice.
            if (t - since > kStuckSeconds && !pairFaulted_[key]) {
                pairFaulted_[key] = true;
                ++counts_.stuckPairs;
                const int bikes = (live[a].bike ? 1 : 0) + (live[b].bike ? 1 : 0);
                Fault(t, "cars " + std::to_string(key.first) + " and " + std::to_string(key.second) +
                             " are stuck in each other" +
                             (bikes ? " (" + std::to_string(bikes) + " a bike)" : ""));
            }
        }
    }
}

}  // namespace hc::bench
