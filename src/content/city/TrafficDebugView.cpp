/*
 * Draws the network held by the CityInfo on the same object. The mesh is built once and afterwards
 * just switched on and off, so later changes to the network do not appear in it.
 */
#include "content/city/TrafficDebugView.h"

#include "content/city/CityInfo.h"
#include "content/city/MeshBatch.h"
#include "content/effects/MaterialCache.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

void TrafficDebugView::Update() {
    if (Input::GetKeyDown(key)) Show(!visible_);
}

void TrafficDebugView::Show(bool visible) {
    visible_ = visible;
    // With no layout yet, BuildLines() leaves lines_ empty while visible_ is still set, so a later
    // Show(true) tries to build again.
    if (visible && !lines_) BuildLines();
    if (lines_) lines_->SetActive(visible);
}

void TrafficDebugView::BuildLines() {
    auto* info = gameObject().GetComponent<CityInfo>();
    if (!info || !info->layout) return;
    const TrafficNetwork& net = info->layout->traffic;
    MeshBatch batch;
    const Vector3 lift{0, 0.4f, 0};
    const Color twoWay{0.2f, 0.9f, 1, 1}, oneWay{1, 0.6f, 0.1f, 1}, lit{1, 0.15f, 0.1f, 1}, white{1, 1, 1, 1};
    for (const TrafficNetwork::Node& n : net.nodes) {
        // Path and link indices are used unchecked here, so the network must be one that Check()
        // finds sound.
        const bool two = net.paths[static_cast<size_t>(n.path)].mode == "TwoWay";
        batch.Box(n.position + lift, {0.5f, 0.5f, 0.5f}, 0, white);
        const Vector3 to = n.next.junction ? net.junctions[static_cast<size_t>(n.next.index)].position
                                           : net.nodes[static_cast<size_t>(n.next.index)].position;
        batch.Bar(n.position + lift, to + lift, 0.25f, 0.1f,
                  n.next.junction && n.lamp ? lit : (two ? twoWay : oneWay));
        // Each node draws the link to its next, which covers links between nodes. The stretch out
        // of a junction is no node's next link, so it is drawn from this side.
        if (n.previous.junction) {
            batch.Bar(net.junctions[static_cast<size_t>(n.previous.index)].position + lift, n.position + lift,
                      0.25f, 0.1f, n.lamp ? lit : (two ? twoWay : oneWay));
        }
        if (n.lamp) batch.Box(n.lampPosition + Vector3{0, 3, 0}, {0.4f, 0.4f, 0.4f}, 0, lit);
    }
    for (const TrafficNetwork::Junction& j : net.junctions) {
        // Turned by 45 degrees and larger, which tells junctions from the node boxes.
        batch.Box(j.position + lift, {1.2f, 1.2f, 1.2f}, 45, j.lights ? lit : white);
    }
    GameObject& lines = Engine::Current().CreateGameObject("TrafficDebug", &transform());
    lines.AddComponent<MeshRenderer>(batch.Build("traffic debug"), MaterialCache::Glow(Color{1, 1, 1, 1}))
        .castShadows = false;
    lines_ = lines;
}

}  // namespace hc
