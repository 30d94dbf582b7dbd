#pragma once
// The settings a desktop player expects, as pages of the menu's settings panel next to its own
// general page: window (full screen, vsync, frame-rate cap), controls (a key and a pad button for
// every action, pressed to rebind; hold or toggle for aim and sprint; reset) and comfort (invert
// look, sensitivity, field of view, camera shake, mute in the background). Tabs along the top pick
// the page; every control is a button, so mouse, touch, keyboard and pad all reach them. Each
// change is saved to the user settings file at once and takes effect in the running game.
namespace hc {

class Engine;
class GameObject;

// `panel` holds a "SettingsBox" whose "SettingsGeneral" child is the panel's own page.
void BuildExtraSettingsPages(Engine& engine, GameObject& panel);

}  // namespace hc
