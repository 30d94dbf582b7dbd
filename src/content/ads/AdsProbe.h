#pragma once
// What a script's probe reports about the ad code on an object: a sequencer's step and
// location, the shared ad order and request count, the rewarded network's reload count.
namespace hc {

class GameObject;
struct ProbeReport;

void DescribeAds(GameObject& object, ProbeReport& report);

}  // namespace hc
