/*
 * Turns sampled input into presses, drags and clicks on UI elements, and flattens the active
 * canvases into draw items. Drawing and hit-testing share one tree walk, so the element drawn last
 * is the one that takes the pointer. A press finds the hit element, then the nearest control on it
 * or above it, and the pointer keeps that control until release, wherever it travels. GUI clicks
 * gathered at the start of a frame must last until the GUI pass asks about them, so only the next
 * BeginFrame clears them.
 */
#include "platform/ui/UIService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDragEvents.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace {

// The service constructed last; null before the first one and after that one is destroyed.
UIService* g_current = nullptr;

// Depth-first over an active canvas tree, parents before children, with each element's frame.
template <class F>
void Walk(GameObject& object, const UIFrame& parentFrame, bool isRoot, F&& visit) {
    // Returning here skips the whole subtree, so a hidden panel hides its children from drawing
    // and hits alike.
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    UIFrame frame = parentFrame;
    // The root canvas object is never visited: its frame comes from the canvas, not from a UIRect.
    // An object without a UIRect is not visited either, but passes its parent's frame on to its
    // children.
    UIRect* rect = isRoot ? nullptr : object.GetComponent<UIRect>();
    if (rect) {
        frame = rect->FrameIn(parentFrame);
        visit(object, frame);
    }
    for (Transform* child : object.transform().Children()) Walk(child->gameObject(), frame, false, visit);
}

// Takes the point back into element space instead of comparing screen bounds, so a rotated element
// is hit only inside its real outline.
bool Inside(const UIFrame& frame, Vector2 screenPoint) {
    const Vector2 local = frame.toScreen.Inverse().Apply(screenPoint);
    const Vector2 lo = -frame.pivot * frame.size;
    return Rect{lo.x, lo.y, frame.size.x, frame.size.y}.Contains(local);
}

template <class T>
T* Enabled(const GameObject& object) {
    T* t = object.GetComponent<T>();
    return t && t->IsEnabled() ? t : nullptr;
}

bool HasControl(const GameObject& o) {
    return Enabled<UIButton>(o) || Enabled<UISlider>(o) || Enabled<UIDragEvents>(o);
}

// A control blocks even with no graphic, or with raycastTarget off on its graphics, which lets an
// invisible button take presses.
bool Blocks(const GameObject& o) {
    for (UIGraphic* g : o.GetComponents<UIGraphic>()) {
        if (g->IsEnabled() && g->raycastTarget) return true;
    }
    return HasControl(o);
}

// The object whose controls take a press on `hit`: the nearest one with a control, on the way up.
GameObject* HandlerOf(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent()) {
        GameObject& o = t->gameObject();
        if (HasControl(o)) return &o;
        // Checked after HasControl, so a control on the root canvas object itself can still take
        // the press, but nothing above it can.
        if (o.GetComponent<Canvas>() && o.GetComponent<Canvas>()->IsRoot()) break;
    }
    return nullptr;
}

}  // namespace

UIService::UIService() {
    g_current = this;
}

UIService::~UIService() {
    // A newer service may have taken over already; its pointer must not be cleared.
    if (g_current == this) g_current = nullptr;
}

UIService* UIService::Current() {
    return g_current;
}

// ---- canvases -----------------------------------------------------------------------------------

void UIService::Register(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases_) {
        if (c.Get() == &canvas) return;
    }
    canvases_.emplace_back(&canvas);
}

void UIService::Unregister(Canvas& canvas) {
    // Also sweeps out references whose canvas is gone.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UIService::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : canvases_) {
        if (c && c->IsActiveAndEnabled() && !c->IsDestroying() && c->IsRoot()) out.push_back(c.Get());
    }
    // Lower sortingOrder draws first and so lies underneath; equal orders fall back to creation
    // order, which keeps the result independent of registration order.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().CreationIndex() < b->gameObject().CreationIndex();
    });
    return out;
}

// ---- drawing ------------------------------------------------------------------------------------

void UIService::Visit(const std::function<void(const UIDrawItem&)>& visitor) const {
    // Frames have y up from the bottom of the screen, draw items y down from the top. On a 720
    // pixel screen y 700 becomes 20.
    const float screenH = static_cast<float>(screenHeight_);
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        Walk(canvas->gameObject(), canvas->RootFrame(), true, [&](GameObject& object, const UIFrame& frame) {
            const UIButton* button = Enabled<UIButton>(object);
            for (UIGraphic* graphic : object.GetComponents<UIGraphic>()) {
                if (!graphic->IsEnabled()) continue;
                UIDrawItem item;
                item.object = &object;
                const Vector2 lo = -frame.pivot * frame.size;
                const Vector2 hi = lo + frame.size;
                // Top-left, top-right, bottom-right, bottom-left, so that the corners run
                // clockwise from the top-left once y is flipped.
                const Vector2 corners[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
                float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
                for (int i = 0; i < 4; ++i) {
                    const Vector2 s = frame.toScreen.Apply(corners[i]);
                    const Vector2 g{s.x, screenH - s.y};
                    item.corners[static_cast<size_t>(i)] = g;
                    minX = std::min(minX, g.x);
                    minY = std::min(minY, g.y);
                    maxX = std::max(maxX, g.x);
                    maxY = std::max(maxY, g.y);
                }
                item.bounds = {minX, minY, maxX - minX, maxY - minY};
                // The on-screen angle of the element's x axis in degrees, taken before the y flip,
                // so positive is counter-clockwise.
                item.rotation = std::atan2(frame.toScreen.b, frame.toScreen.a) * 180.0f / 3.14159265358979f;
                item.color = graphic->color;
                if (auto* image = dynamic_cast<UIImage*>(graphic)) {
                    item.kind = UIDrawKind::Image;
                    // The tint reaches only images on the button's own object; its texts and child
                    // images keep their colours.
                    if (button) item.color = Multiply(item.color, button->CurrentTint());
                    item.texture = image->ShownTexture();
                    item.fillMethod = image->fillMethod;
                    item.fillAmount = image->fillAmount();
                    item.fillOrigin = image->fillOrigin;
                    item.fillClockwise = image->fillClockwise;
                } else if (auto* text = dynamic_cast<UIText*>(graphic)) {
                    item.kind = UIDrawKind::Text;
                    item.text = text->text;
                    // Text scales with the element's vertical scale on screen.
                    const float sy =
                        std::sqrt(frame.toScreen.c * frame.toScreen.c + frame.toScreen.d * frame.toScreen.d);
                    // A size of 14 under a total vertical scale of 1.5 is drawn at 21.
                    item.fontSize = static_cast<float>(text->fontSize) * sy;
                    item.alignment = text->alignment;
                } else {
                    continue;
                }
                visitor(item);
            }
        });
    }
    VisitFocusOutline(visitor);
}

// The bars follow the screen-aligned bounds of the corners, so a rotated button still gets an
// upright outline. Bounds are widened first, which puts the bars outside the button: with a width
// of 3, a button spanning x 100 to 200 is framed from 97 to 203.
void UIService::VisitFocusOutline(const std::function<void(const UIDrawItem&)>& visitor) const {
    const UIButton* button = focus_.Shown();
    if (!button) return;
    const float screenH = static_cast<float>(screenHeight_);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector2& c : button->gameObject().GetComponent<UIRect>()->ScreenCorners()) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, screenH - c.y);
        maxY = std::max(maxY, screenH - c.y);
    }
    const float w = UIFocus::kOutlineWidth;
    minX -= w;
    minY -= w;
    maxX += w;
    maxY += w;
    // Four bars around the button, on top of everything the canvases drew.
    const Rect bars[4] = {{minX, minY, maxX - minX, w},
                          {minX, maxY - w, maxX - minX, w},
                          {minX, minY, w, maxY - minY},
                          {maxX - w, minY, w, maxY - minY}};
    for (const Rect& r : bars) {
        UIDrawItem item;
        item.object = &button->gameObject();
        item.corners = {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y},
                        Vector2{r.x + r.width, r.y + r.height}, Vector2{r.x, r.y + r.height}};
        item.bounds = r;
        item.color = UIFocus::outlineColor;
        visitor(item);
    }
}

std::vector<UIDrawItem> UIService::DrawList() const {
    std::vector<UIDrawItem> items;
    Visit([&](const UIDrawItem& item) { items.push_back(item); });
    return items;
}

// Walks everything without stopping early, since a later element may cover an earlier hit.
// Children are not clipped to their parent, so one that sticks out can be hit there.
GameObject* UIService::HitTest(Vector2 screenPoint) const {
    GameObject* hit = nullptr;
    // Later elements are drawn on top, so the last one containing the point wins.
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        Walk(canvas->gameObject(), canvas->RootFrame(), true, [&](GameObject& object, const UIFrame& frame) {
            if (Blocks(object) && Inside(frame, screenPoint)) hit = &object;
        });
    }
    return hit;
}

// Does not look at interactable, so a greyed button is found too.
UIButton* UIService::FindButton(std::string_view objectName) const {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (UIButton* b : engine->FindObjectsOfType<UIButton>()) {
        if (b->gameObject().name == objectName && b->IsActiveAndEnabled() && !b->IsDestroying()) return b;
    }
    return nullptr;
}

// ---- pointers -----------------------------------------------------------------------------------

void UIService::BeginFrame() {
    InputService* input = InputService::Current();
    // Cleared before the input check, so old clicks do not repeat when there is no input service.
    guiClicks_.clear();
    if (!input) return;
    screenWidth_ = input->ScreenWidth();
    screenHeight_ = input->ScreenHeight();
    for (Pointer& p : pointers_) p.seen = false;
    const auto& touches = input->Touches();
    // Touches replace the mouse. If a finger lands while the mouse button is held, pointer -1 is
    // not fed this frame and the loop below releases it.
    if (!touches.empty()) {
        for (const Touch& t : touches) {
            const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            HandlePointer(t.fingerId, t.position, t.phase == TouchPhase::Began, !lifted, lifted);
        }
    } else {
        HandlePointer(-1, input->MousePosition(), input->KeyDown(KeyCode::Mouse0),
                      input->Key(KeyCode::Mouse0), input->KeyUp(KeyCode::Mouse0));
    }
    // A pointer that vanished without lifting (focus lost, device gone) lets go.
    for (Pointer& p : pointers_) {
        if (!p.seen && !p.finished) PointerReleased(p, p.lastPosition);
    }
    // Erased only after both loops, because they hold references into the vector.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.seen || p.finished; });
    focus_.Step(*input);
}

// Handles one pointer for one frame. A mouse click that starts and ends within the frame arrives
// with down and up both set, and gets its press and its release in this one call.
void UIService::HandlePointer(int id, Vector2 position, bool down, bool held, bool up) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) {
        // An idle mouse, or a lift without a tracked pointer, creates nothing.
        if (!down && !held) return;
        Pointer fresh;
        fresh.id = id;
        pointers_.push_back(fresh);
        it = pointers_.end() - 1;
    }
    Pointer& p = *it;
    p.seen = true;
    if (down) {
        PointerPressed(p, position);
    } else if (held || (up && position != p.lastPosition)) {
        PointerMoved(p, position);  // the last move before a lift counts too
    }
    if (up) {
        PointerReleased(p, position);
        // Keeps the sweep in BeginFrame from releasing it a second time.
        p.finished = true;
    }
    // Written last, because PointerMoved compares the new position with the previous one.
    p.lastPosition = position;
}

// Every control on the handler object takes the press, so a button with drag events gets both.
// With no handler the pointer is still tracked, because its release counts as a possible GUI
// click.
void UIService::PointerPressed(Pointer& p, Vector2 position) {
    p.pressPosition = position;
    p.lastPosition = position;
    p.dragging = false;
    p.button.Reset();
    p.slider.Reset();
    p.drag.Reset();
    GameObject* handler = HandlerOf(HitTest(position));
    if (!handler) return;
    // When not interactable, the button is not stored and the press ends here; the search does not
    // go on to a control further up.
    if (UIButton* b = Enabled<UIButton>(*handler); b && b->interactable) {
        p.button = b;
        b->PointerDown();
    }
    if (UISlider* s = Enabled<UISlider>(*handler); s && s->interactable) {
        p.slider = s;
        // The slider jumps to the pressed point at once, without waiting for a move.
        s->PointerAt(position);
    }
    if (UIDragEvents* d = Enabled<UIDragEvents>(*handler)) p.drag = d;
}

// The slider follows from the first move, with no threshold, and also when the pointer has left
// it. Drag events wait for the threshold.
void UIService::PointerMoved(Pointer& p, Vector2 position) {
    if (UISlider* s = p.slider.Get(); s && s->IsActiveAndEnabled() && s->interactable) s->PointerAt(position);
    UIDragEvents* d = p.drag.Get();
    if (!d || !d->IsActiveAndEnabled()) return;
    const Vector2 moved = position - p.pressPosition;
    if (!p.dragging) {
        // Measured from the press, not the last frame, so a slow drag adds up until it starts.
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < UIDragEvents::kDragThreshold) return;
        p.dragging = true;
        d->onBeginDrag.Invoke();
        // The move that crosses the threshold is itself a drag, so begin and the first drag fire
        // together.
        d->onDrag.Invoke();
    } else if (position != p.lastPosition) {
        d->onDrag.Invoke();
    }
}

void UIService::PointerReleased(Pointer& p, Vector2 position) {
    guiClicks_.push_back({ToGui(p.pressPosition), ToGui(position)});
    if (UIButton* b = p.button.Get(); b && !b->IsDestroying()) {
        // Compares handlers, not hit objects, so lifting over a child graphic of the button still
        // counts. A button disabled during the press gets PointerUp with false.
        const bool over = b->IsActiveAndEnabled() && HandlerOf(HitTest(position)) == &b->gameObject();
        b->PointerUp(over);
    }
    // Fires only after onBeginDrag did, and also on a handler disabled meanwhile, so a begun drag
    // gets its end unless the handler is gone or being destroyed.
    if (UIDragEvents* d = p.drag.Get(); d && p.dragging && !d->IsDestroying()) d->onEndDrag.Invoke();
    p.button.Reset();
    p.slider.Reset();
    p.drag.Reset();
    p.dragging = false;
}

// Must run before the canvases are drawn. Disabled sliders are refreshed too, since they stay
// visible.
void UIService::Draw() {
    // Sliders whose range changed since their last write show the right fill.
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        Walk(canvas->gameObject(), canvas->RootFrame(), true, [](GameObject& object, const UIFrame&) {
            if (UISlider* s = object.GetComponent<UISlider>()) s->UpdateVisuals();
        });
    }
}

// ---- GUI pass -----------------------------------------------------------------------------------

void UIService::BeginGui() {
    // Commands, layout line and colours start afresh, so a colour set in one GUI pass does not
    // leak into the next.
    guiCommands_.clear();
    layoutCursor_ = 0;
    GUI::color = GUI::contentColor = GUI::backgroundColor = Color{1, 1, 1, 1};
}

// Only the two end points count: leaving and coming back is a click, pressing inside and lifting
// outside is not.
bool UIService::GuiClicked(const Rect& guiRect) const {
    return std::any_of(guiClicks_.begin(), guiClicks_.end(), [&](const GuiClick& c) {
        return guiRect.Contains(c.press) && guiRect.Contains(c.release);
    });
}

}  // namespace hc
