#pragma once
// The scene's skid marks: one object at the world origin drawing every car's marks.
namespace hc {

class Engine;
class GameObject;

GameObject& AddSkidmarks(Engine& engine);

}  // namespace hc
