/*
 * Turns the navigation service's current debug lines into one merged mesh hung under this object.
 * Whether it is shown is read from that mesh object itself, so if the service is absent the view
 * stays hidden and the next key press tries again.
 */
#include "content/city/NavDebugView.h"

#include "content/city/MeshBatch.h"
#include "content/effects/MaterialCache.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/NavDebugDraw.h"
#include "platform/nav/NavigationService.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

void NavDebugView::Update() {
    if (Input::GetKeyDown(key)) Show(!IsShown());
}

void NavDebugView::Show(bool visible) {
    Engine& engine = Engine::Current();
    // The old lines go first in either case, so showing twice in a row refreshes them instead of
    // stacking a second set.
    if (lines_) engine.Destroy(*lines_);
    lines_.Reset();
    auto* navigation = engine.GetService<NavigationService>();
    if (!visible || !navigation) return;
    NavDebugDraw draw;
    navigation->CollectDebugDraw(draw);
    MeshBatch batch;
    const Vector3 lift{0, 0.15f, 0};
    auto addSegments = [&](const std::vector<Vector3>& points, float width, const Color& color) {
        // Points come in pairs, 0-1, 2-3 and so on, each pair a separate segment; an unpaired last
        // point is skipped.
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            batch.Bar(points[i] + lift, points[i + 1] + lift, width, 0.05f, color);
        }
    };
    addSegments(draw.boundaryEdges, 0.12f, Color{0.1f, 0.9f, 0.3f, 1});
    addSegments(draw.agentPaths, 0.2f, Color{1, 0.85f, 0.1f, 1});
    addSegments(draw.obstacles, 0.12f, Color{1, 0.2f, 0.8f, 1});
    GameObject& lines = engine.CreateGameObject("NavDebug", &transform());
    lines.AddComponent<MeshRenderer>(batch.Build("navigation debug"), MaterialCache::Glow(Color{1, 1, 1, 1}))
        .castShadows = false;
    lines_ = lines;
}

}  // namespace hc
