#pragma once
// Choices the command line or the settings file make for the scenes content builds.
#include "core/ControlMode.h"

namespace hc {

struct ContentSettings {
    static inline ControlMode controlMode = ControlMode::simple;
};

}  // namespace hc
