#pragma once
// An engine service (physics, navigation, input, drawing, ...) hooks into the frame here.
#include "platform/core/FramePhase.h"

namespace hc {

class EngineService {
public:
    virtual ~EngineService() = default;
    // Called once when the engine adds the service: add a hook to each phase the service serves,
    // at its place from phase_order (FramePhase.h). A service does its work in the phase the work
    // belongs to and nowhere else.
    virtual void RegisterPhases(FramePhases& phases) = 0;
};

}  // namespace hc
