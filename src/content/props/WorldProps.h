#pragma once
// The city's small live things around where play starts: traffic cones a car knocks over, crates
// that knock when pushed, a fan turning on its pole, a sunburst sign, a security camera that
// follows the view, a waving flag, an advert board with a scrolling picture, waving grass, the
// drifting clouds of the sky backdrop, a bench where the player can sleep to night or morning, and a
// statue whose head follows the viewer. Explosions of vehicles push what is near them.
#include "platform/math/Types.h"

namespace hc {

class Engine;
class GameObject;

// `cameraRig` is the play camera's object (inactive while the scene builds); `spawn` and
// `heading` where the player appears.
void PlaceWorldProps(Engine& engine, GameObject& cameraRig, const Vector3& spawn, float heading);
// The push of a blast (for explosion effects): a child that throws nearby bodies and goes.
void AddExplosionPush(Engine& engine, GameObject& blast);

}  // namespace hc
