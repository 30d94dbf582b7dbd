#pragma once
// Whether a query sees trigger colliders.
namespace hc {

enum class QueryTriggerInteraction {
    UseGlobal,  // ray casts: Physics::queriesHitTriggers; overlaps: always
    Ignore,
    Collide,
};

}  // namespace hc
