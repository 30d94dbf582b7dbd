#pragma once
// The tutorial of a play: the guide panel on the HUD canvas and a chain of glowing points ahead
// of the spawn. The first point is lit; each one reached lights the next.
#include "platform/math/Types.h"

namespace hc {

class Engine;
class GameObject;

void BuildTutorial(Engine& engine, GameObject& canvas, Vector3 spawn, float heading);

}  // namespace hc
