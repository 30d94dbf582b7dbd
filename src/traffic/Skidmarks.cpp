/*
 * Collects skid points in a fixed ring and turns them into one mesh. Awake must run first, since
 * it sizes the ring and creates the mesh; AddSkidMark then stores points and raises a flag, and
 * LateUpdate rebuilds the mesh once however many points the frame added. Point numbers keep
 * counting up, and the number modulo the ring size gives the slot.
 */
#include "traffic/Skidmarks.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "traffic/WheelSkidmarks.h"

namespace hc {

void Skidmarks::Awake() {
    // A maxMarks of 0 or less still gives one slot, so the ring size is a valid divisor.
    skidmarks.assign(static_cast<size_t>(std::max(maxMarks, 1)), markSection{});
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "Skidmarks";
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) renderer->mesh = mesh_;
}

void Skidmarks::Start() {
    // Mark points are world positions.
    if (transform().Position() != Vector3{0, 0, 0}) transform().SetPosition({0, 0, 0});
}

int Skidmarks::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
    intensity = std::min(intensity, 1.0f);
    if (intensity < 0 || skidmarks.empty()) return -1;
    const int ring = static_cast<int>(skidmarks.size());
    // With 1024 slots, point 1030 overwrites slot 6.
    markSection& curr = skidmarks[static_cast<size_t>(numMarks % ring)];
    curr.pos = pos + normal * groundOffset;
    curr.normal = normal;
    curr.intensity = intensity;
    curr.lastIndex = lastIndex;
    // A strip's first point has no direction yet, so its edges keep the slot's old values until
    // the second point sets them below.
    if (lastIndex != -1) {
        markSection& last = skidmarks[static_cast<size_t>(lastIndex % ring)];
        // A step along +z on level ground gives side -x, so at width 0.275 posl lies 0.1375 toward
        // -x and posr as far toward +x.
        const Vector3 side = Vec::Normalize(Vec::Cross(curr.pos - last.pos, normal));
        const Vector3 half = side * markWidth * 0.5f;
        curr.posl = curr.pos + half;
        curr.posr = curr.pos - half;
        curr.tangent = Vector4{side, 1};
        if (last.lastIndex == -1) {
            last.tangent = curr.tangent;
            last.posl = last.pos + half;
            last.posr = last.pos - half;
        }
    }
    updated = true;
    return numMarks++;
}

void Skidmarks::LateUpdate() {
    if (!skidmake) {
        // The wheels already in the scene; later cars bring their own.
        for (WheelCollider* wheel : Engine::Current().FindObjectsOfType<WheelCollider>()) {
            GameObject& o = wheel->gameObject();
            // Wheels that already carry the component, such as those VehicleControl equipped, do
            // not get a second one.
            if (!o.GetComponent<WheelSkidmarks>()) o.AddComponent<WheelSkidmarks>();
        }
        skidmake = true;
    }
    if (!updated) return;
    updated = false;
    RebuildMesh();
}

void Skidmarks::RebuildMesh() {
    mesh_->Clear();
    const int ring = static_cast<int>(skidmarks.size());
    const int filled = std::min(numMarks, ring);
    // With 1024 slots and numMarks at 1030 the ring holds points 6 to 1029, and the test accepts
    // previous points from 7 up.
    auto live = [&](const markSection& s) { return s.lastIndex != -1 && s.lastIndex > numMarks - ring; };
    size_t n = 0;
    // The count sizes the arrays exactly, so the loop below must skip by the same test or it would
    // write past their ends.
    for (int j = 0; j < filled; ++j) n += live(skidmarks[static_cast<size_t>(j)]) ? 1 : 0;

    std::vector<Vector3> vertices(4 * n), normals(4 * n);
    std::vector<Vector4> tangents(4 * n);
    std::vector<Color> colors(4 * n);
    std::vector<Vector2> uvs(4 * n);
    std::vector<std::uint32_t> triangles(6 * n);
    size_t k = 0;
    for (int j = 0; j < filled; ++j) {
        const markSection& curr = skidmarks[static_cast<size_t>(j)];
        if (!live(curr)) continue;
        const markSection& last = skidmarks[static_cast<size_t>(curr.lastIndex % ring)];
        const size_t v = 4 * k;
        vertices[v] = last.posl;
        vertices[v + 1] = last.posr;
        vertices[v + 2] = curr.posl;
        vertices[v + 3] = curr.posr;
        normals[v] = normals[v + 1] = last.normal;
        normals[v + 2] = normals[v + 3] = curr.normal;
        tangents[v] = tangents[v + 1] = last.tangent;
        tangents[v + 2] = tangents[v + 3] = curr.tangent;
        colors[v] = colors[v + 1] = Color{0, 0, 0, last.intensity};
        colors[v + 2] = colors[v + 3] = Color{0, 0, 0, curr.intensity};
        uvs[v] = {0, 0};
        uvs[v + 1] = {1, 0};
        uvs[v + 2] = {0, 1};
        uvs[v + 3] = {1, 1};
        const auto b = static_cast<std::uint32_t>(v);
        // Both triangles wind the same way, so the two halves of the quad face the same side.
        const std::uint32_t quad[] = {b, b + 2, b + 1, b + 2, b + 3, b + 1};
        std::copy(std::begin(quad), std::end(quad), triangles.begin() + static_cast<std::ptrdiff_t>(6 * k));
        ++k;
    }
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetTangents(std::move(tangents));
    mesh_->SetTriangles(std::move(triangles));
    mesh_->SetColors(std::move(colors));
    mesh_->SetUVs(std::move(uvs));
}

}  // namespace hc
