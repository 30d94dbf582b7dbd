/*
 * Keeps one shared list of raw pointers to the enabled targets, which AnyWithin scans. Enabling
 * adds a target; disabling or destruction takes it out, so no entry outlives its object.
 */
#include "traffic/VehicleSensingTarget.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace hc {

std::vector<VehicleSensingTarget*>& VehicleSensingTarget::Live() {
    static std::vector<VehicleSensingTarget*> live;
    return live;
}

// Also on destruction: a target torn down with its engine may get no disable call.
VehicleSensingTarget::~VehicleSensingTarget() {
    Unlist();
}

void VehicleSensingTarget::OnEnable() {
    if (listed_) return;
    Live().push_back(this);
    listed_ = true;
}

void VehicleSensingTarget::OnDisable() {
    Unlist();
}

void VehicleSensingTarget::Unlist() {
    // Keeps the find below from missing: erasing at end() would be undefined.
    if (!listed_) return;
    std::vector<VehicleSensingTarget*>& live = Live();
    live.erase(std::find(live.begin(), live.end(), this));
    listed_ = false;
}

bool VehicleSensingTarget::AnyWithin(Vector3 from, float distance) {
    for (const VehicleSensingTarget* t : Live()) {
        // With distance 10 and radius 2 the reach is 12; squares are compared (144), which saves a
        // root.
        const float reach = distance + t->radius;
        if (Vec::SqrMagnitude(t->transform().Position() - from) <= reach * reach) return true;
    }
    return false;
}

}  // namespace hc
