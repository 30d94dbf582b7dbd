/*
 * Turns the frame's touches and script-held names into button and joystick states for on-screen
 * zones, and answers queries about them. Enabling the component registers it with the current
 * input service, disabling it unregisters it. Feed updates the zones in three passes: let go of
 * fingers, claim new ones, then compute states. The static queries only read what Feed left in the
 * zones of the active controller, or fall back to the script's values.
 */
#include "platform/input/TouchControls.h"

#include <cmath>

#include "platform/input/InputService.h"

namespace hc {

// The returned reference points into the zones vector, so adding another zone may invalidate it.
// Finish setting up one zone before adding the next.
TouchZone& TouchControls::AddButton(std::string name, Rect rect) {
    TouchZone zone;
    zone.name = std::move(name);
    zone.rect = rect;
    zones.push_back(std::move(zone));
    return zones.back();
}

TouchZone& TouchControls::AddJoystick(std::string name, Rect rect, std::string horizontalAxis,
                                      std::string verticalAxis) {
    TouchZone& zone = AddButton(std::move(name), rect);
    zone.kind = TouchZoneKind::Joystick;
    zone.horizontalAxis = std::move(horizontalAxis);
    zone.verticalAxis = std::move(verticalAxis);
    // Full tilt is half the shorter side: a 300 x 200 zone gets radius 100. The floor of 1 keeps
    // Feed's division by the radius valid for an empty rectangle.
    zone.radius = std::max(1.0f, std::min(rect.width, rect.height) * 0.5f);
    return zone;
}

// The pointer is into the zones vector and holds only until that vector changes size or order.
TouchZone* TouchControls::Zone(int index) {
    return index >= 0 && index < ZoneCount() ? &zones[static_cast<size_t>(index)] : nullptr;
}

TouchZone* TouchControls::Zone(std::string_view name) {
    // Casting const away is valid because this overload runs on a non-const object.
    return const_cast<TouchZone*>(FindZone(name));
}

// With duplicate names the first zone in list order is found; later ones can be reached only by
// index.
const TouchZone* TouchControls::FindZone(std::string_view name) const {
    for (const TouchZone& z : zones) {
        if (z.name == name) return &z;
    }
    return nullptr;
}

bool TouchControls::SetZoneHidden(std::string_view name, bool hidden) {
    TouchZone* z = Zone(name);
    if (z) z->hidden = hidden;
    return z != nullptr;
}

bool TouchControls::SetZoneEnabled(std::string_view name, bool enabled) {
    TouchZone* z = Zone(name);
    if (z) z->enabled = enabled;
    return z != nullptr;
}

bool TouchControls::SetZoneHidden(int index, bool hidden) {
    TouchZone* z = Zone(index);
    if (z) z->hidden = hidden;
    return z != nullptr;
}

bool TouchControls::SetZoneEnabled(int index, bool enabled) {
    TouchZone* z = Zone(index);
    if (z) z->enabled = enabled;
    return z != nullptr;
}

// Width and height scale separately, so the layout stretches with the aspect ratio. On a 1920 x
// 1080 screen both factors are 1.5, and x = 100 becomes 150.
Rect TouchControls::ToScreen(const Rect& reference, int screenWidth, int screenHeight) {
    const float sx = static_cast<float>(screenWidth) / kReferenceWidth;
    const float sy = static_cast<float>(screenHeight) / kReferenceHeight;
    return {reference.x * sx, reference.y * sy, reference.width * sx, reference.height * sy};
}

void TouchControls::Feed(const std::vector<Touch>& touches, const InputService& input) {
    const int sw = input.ScreenWidth();
    const int sh = input.ScreenHeight();
    auto findTouch = [&](int id) -> const Touch* {
        for (const Touch& t : touches) {
            if (t.fingerId == id) return &t;
        }
        return nullptr;
    };
    // Fingers that lifted (or zones switched off) let go.
    for (TouchZone& z : zones) {
        // Letting go comes before claiming, so a zone freed in this frame can take a new finger in
        // the same frame.
        if (z.fingerId < 0) continue;
        const Touch* t = findTouch(z.fingerId);
        if (!z.enabled || !t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
            z.fingerId = -1;
    }
    // A new finger belongs to the first enabled zone it landed in.
    for (const Touch& t : touches) {
        // Only a touch that begins this frame can claim a zone. A finger sliding in from outside,
        // or already resting there when the zone is enabled, does not press it.
        if (t.phase != TouchPhase::Began) continue;
        for (TouchZone& z : zones) {
            if (!z.enabled || !ToScreen(z.rect, sw, sh).Contains(t.position)) continue;
            if (z.fingerId < 0) {
                z.fingerId = t.fingerId;
                z.origin = t.position;
            }
            // Stops at the first enabled zone under the finger even if another finger holds it, so
            // the touch does not fall through to an overlapping zone later in the list.
            break;
        }
    }
    const float toRefX = kReferenceWidth / static_cast<float>(sw);
    const float toRefY = kReferenceHeight / static_cast<float>(sh);
    for (TouchZone& z : zones) {
        const bool wasHeld = z.button.held;
        // Finger and script share one held flag, so handing over from one to the other without a
        // gap gives no second press.
        const bool held = z.enabled && (z.fingerId >= 0 || input.ScriptTouchButton(z.name).held);
        // The edges compare with the previous call's held value, so a second Feed in the same
        // frame would clear them.
        z.button.pressed = held && !wasHeld;
        z.button.released = !held && wasHeld;
        z.button.held = held;
        if (z.kind != TouchZoneKind::Joystick) continue;
        Vector2 axis{0, 0};
        if (z.enabled) {
            if (const Touch* t = z.fingerId >= 0 ? findTouch(z.fingerId) : nullptr) {
                // Travel is converted to reference pixels before dividing by the radius. On a 2560
                // pixel wide screen, 100 pixels of drag are 50 reference pixels, or 0.5 at radius
                // 100.
                axis = {(t->position.x - z.origin.x) * toRefX / z.radius,
                        (t->position.y - z.origin.y) * toRefY / z.radius};
                const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
                // Limits the tilt to a circle and keeps its direction: (3, 4) has length 5 and
                // becomes (0.6, 0.8).
                if (len > 1) axis /= len;
            }
            // A script value replaces its own component only, and applies without a finger too.
            if (auto v = input.ScriptTouchAxis(z.horizontalAxis)) axis.x = *v;
            if (auto v = input.ScriptTouchAxis(z.verticalAxis)) axis.y = *v;
        }
        z.axis = axis;
    }
}

void TouchControls::OnEnable() {
    if (InputService* input = InputService::Current()) input->Register(*this);
}

void TouchControls::OnDisable() {
    if (InputService* input = InputService::Current()) input->Unregister(*this);
}

// ---- class-wide queries -------------------------------------------------------------------------

TouchControls* TouchControls::Active() {
    InputService* input = InputService::Current();
    return input ? input->ActiveTouchControls() : nullptr;
}

ButtonState TouchControls::StateOf(std::string_view name) const {
    if (const TouchZone* z = FindZone(name)) {
        ButtonState s = z->button;
        // Covers a zone disabled after the last Feed: it stops reading held at once, not at the
        // next frame.
        if (!z->enabled) s.held = s.pressed = false;
        return s;
    }
    InputService* input = InputService::Current();
    return input ? input->ScriptTouchButton(name) : ButtonState{};
}

namespace {
// Without an active controller the script's state answers directly.
ButtonState Query(std::string_view name) {
    if (TouchControls* c = TouchControls::Active()) return c->StateOf(name);
    InputService* input = InputService::Current();
    return input ? input->ScriptTouchButton(name) : ButtonState{};
}
}  // namespace

bool TouchControls::GetButton(std::string_view name) {
    return Query(name).held;
}
bool TouchControls::GetButtonDown(std::string_view name) {
    return Query(name).pressed;
}
bool TouchControls::GetButtonUp(std::string_view name) {
    return Query(name).released;
}

float TouchControls::GetAxis(std::string_view zoneName, std::string_view component) {
    TouchControls* c = Active();
    const TouchZone* z = c ? c->FindZone(zoneName) : nullptr;
    if (!z || !z->enabled) return 0;
    // Any component other than x or y reads 0, as do an unknown or disabled zone and a missing
    // controller.
    if (component == "x" || component == "X") return z->axis.x;
    if (component == "y" || component == "Y") return z->axis.y;
    return 0;
}

float TouchControls::GetAxis(std::string_view axisName) {
    if (TouchControls* c = Active()) {
        for (const TouchZone& z : c->zones) {
            // The first enabled joystick with this axis name decides, even when it is centred and
            // reads 0. Its value already includes a script override, which Feed wrote into it.
            if (z.kind != TouchZoneKind::Joystick || !z.enabled) continue;
            if (z.horizontalAxis == axisName) return z.axis.x;
            if (z.verticalAxis == axisName) return z.axis.y;
        }
    }
    InputService* input = InputService::Current();
    if (!input) return 0;
    return input->ScriptTouchAxis(axisName).value_or(0.0f);
}

}  // namespace hc
