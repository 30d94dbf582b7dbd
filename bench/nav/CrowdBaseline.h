#pragma once
// A crowd of the navigation library run bare on a service's mesh, with no scene objects, components
// or service bookkeeping around it: the yardstick the benchmark holds the service's step cost against.
#include <memory>

#include "platform/math/Types.h"

namespace hc {

class NavigationService;

class CrowdBaseline {
  public:
    // The service must hold a mesh, and outlive the baseline.
    CrowdBaseline(NavigationService& service, int capacity);
    ~CrowdBaseline();
    CrowdBaseline(const CrowdBaseline&) = delete;
    CrowdBaseline& operator=(const CrowdBaseline&) = delete;

    // The crowd parameters and the full path plan the service gives its agents.
    bool AddAgent(Vector3 position, Vector3 destination, float speed, float acceleration, float radius,
                  float height);
    void Update(float dt);
    int AgentCount() const;
    Vector3 Position(int index) const;
    // The length of the member's whole straight path from where it stands, worked out afresh.
    float StraightPathLength(int index) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hc
