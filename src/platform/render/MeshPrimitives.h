#pragma once
// The built-in shapes, sized like the usual engine primitives: a unit box and sphere (diameter
// 1), cylinder and capsule 2 high with radius 0.5, a 10 x 10 ground plane facing up and a 1 x 1
// quad facing -Z. All centred on the origin, triangles clockwise seen from outside. Each call
// returns the same shared mesh for the same arguments, so renderers using it batch together.
#include <memory>

#include "platform/render/Mesh.h"

namespace hc {

class MeshPrimitives {
  public:
    static std::shared_ptr<const Mesh> Box();
    static std::shared_ptr<const Mesh> Sphere(int segments = 16);
    static std::shared_ptr<const Mesh> Cylinder(int segments = 16);
    static std::shared_ptr<const Mesh> Capsule(int segments = 16);
    static std::shared_ptr<const Mesh> Plane(int subdivisions = 10);
    static std::shared_ptr<const Mesh> Quad();

    // Fresh, unshared copies to edit.
    static std::shared_ptr<Mesh> MakeBox(const Vector3& size = {1, 1, 1});
    static std::shared_ptr<Mesh> MakeSphere(float radius, int segments);
    static std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments);
    static std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments);
    static std::shared_ptr<Mesh> MakePlane(float sizeX, float sizeZ, int subdivisions);
};

}  // namespace hc
