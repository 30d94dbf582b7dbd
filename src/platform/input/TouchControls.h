#pragma once
// The touch-control package: an ordered list of named on-screen zones (buttons and joysticks) on
// the 1280 x 720 reference canvas, placed on a scene object. While the component is active the
// input service feeds it each frame from the touches (a finger belongs to the first enabled zone,
// in list order, that it landed in, until it lifts) and from script-held names.
//
// The class-wide queries answer from the scene's active controller; names no zone has fall back
// to what a script holds, so a script can drive a name even before a controller exists.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Rect.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchZone.h"

namespace hc {

class InputService;

class TouchControls : public Component {
  public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    // Zones in order; scenes fill this before the creation step (AddButton / AddJoystick help).
    std::vector<TouchZone> zones;

    TouchZone& AddButton(std::string name, Rect rect);
    TouchZone& AddJoystick(std::string name, Rect rect, std::string horizontalAxis = "Horizontal",
                           std::string verticalAxis = "Vertical");

    int ZoneCount() const { return static_cast<int>(zones.size()); }
    // By position (the game's layouts address zones 0, 1, 8 ...) or by name; null when none.
    TouchZone* Zone(int index);
    TouchZone* Zone(std::string_view name);
    // False when no zone has that name / index.
    bool SetZoneHidden(std::string_view name, bool hidden);
    bool SetZoneEnabled(std::string_view name, bool enabled);
    bool SetZoneHidden(int index, bool hidden);
    bool SetZoneEnabled(int index, bool enabled);

    // A zone's rectangle in screen pixels (origin bottom-left) for a screen of that size.
    static Rect ToScreen(const Rect& reference, int screenWidth, int screenHeight);

    // ---- class-wide queries (the scene's active controller) ------------------------------------
    static TouchControls* Active();
    // Held / pressed this frame / released this frame. A disabled zone reads released.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // By joystick zone name and component ("x" or "y")...
    static float GetAxis(std::string_view zoneName, std::string_view component);
    // ... or by axis name ("Horizontal", "Vertical"): the first enabled joystick feeding it,
    // else the script's value, else 0.
    static float GetAxis(std::string_view axisName);

    // Called by the input service once per frame, after the touches of the frame are known.
    void Feed(const std::vector<Touch>& touches, const InputService& input);

    // A zone's state with the switched-off rule applied; script state for names no zone has.
    ButtonState StateOf(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    const TouchZone* FindZone(std::string_view name) const;
};

}  // namespace hc
