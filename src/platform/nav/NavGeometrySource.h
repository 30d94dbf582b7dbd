#pragma once
// Something that contributes triangles to the navigation bake of the running scene.
namespace hc {

class Engine;
class NavBakeGeometry;

class NavGeometrySource {
  public:
    virtual ~NavGeometrySource() = default;
    virtual void Collect(Engine& engine, NavBakeGeometry& out) = 0;
};

}  // namespace hc
