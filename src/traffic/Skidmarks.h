#pragma once
// The scene's skid marks: a ring of the last `maxMarks` mark points of all wheels, drawn as one
// mesh of quads in world coordinates by the renderer on the same object.
//
// A point that continues a strip (its `lastIndex` names the previous point of the same slide)
// takes its sideways direction from the step between the two points, and the strip's first point
// borrows the direction of its second. The mesh is rebuilt late in a frame in which points were
// added: one quad per point whose previous point is still in the ring, black, with the mark's
// strength in the vertex alpha.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class Mesh;

struct markSection {
    Vector3 pos{0, 0, 0};
    Vector3 normal{0, 0, 0};
    Vector4 tangent{0, 0, 0, 0};
    Vector3 posl{0, 0, 0};
    Vector3 posr{0, 0, 0};
    float intensity = 0;
    int lastIndex = 0;
};

class Skidmarks : public Component {
  public:
    int maxMarks = 1024;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    int numMarks = 0;
    std::vector<markSection> skidmarks;
    bool updated = false;
    bool skidmake = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Adds one point and returns its number, or -1 when nothing was added (negative strength).
    int AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex);

    // The mesh the marks are drawn with (shared with the renderer).
    const std::shared_ptr<Mesh>& MarkMesh() const { return mesh_; }

  private:
    void RebuildMesh();

    std::shared_ptr<Mesh> mesh_;
};

}  // namespace hc
