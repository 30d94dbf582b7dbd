#pragma once
// A plain marker scenes may carry where objects are meant to appear; it does nothing by itself.
#include "platform/core/Component.h"

namespace hc {

class ObjectSpawner : public Component {};

}  // namespace hc
