#pragma once
// The pieces BuildStorePanels puts together, one file each.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"
#include "platform/ui/UIAction.h"
#include "platform/ui/UITexture.h"

namespace hc {

class Engine;
class GameObject;
class GamePlayStore;
class GameUI;
class Store;
class UIButton;
class UIFocusScope;
class WatchVideoStore;

namespace StoreParts {

inline const Color kDim{0, 0, 0, 0.6f};
inline const Color kBuyColor{0.15f, 0.6f, 0.3f, 0.95f};
inline const Color kGreyColor{0.45f, 0.45f, 0.5f, 0.95f};
inline const Color kCoinColor{1, 0.85f, 0.2f, 1};

// Ammunition packs and health items, with its three notices; its video button leads to `videos`.
GamePlayStore& BuildInGameStore(Engine& engine, GameObject& canvas, GameUI& hud, WatchVideoStore& videos);
// Four video offers; returns the screen (its component stays on an always-active holder, since
// the reward code finds it among active objects).
WatchVideoStore& BuildVideoStore(Engine& engine, GameObject& canvas, GameUI& hud);
// The gun store's 3D side: eight items on a rack (the five guns, then packs of 100, 500 and 1000
// rounds) far above the city, the display point in front of the store camera, and the camera
// (built switched off). Tables are indexed alike.
struct GunRack {
    std::vector<Ref<GameObject>> items;
    std::vector<Ref<Transform>> places;
    std::vector<std::string> names;
    std::vector<int> prices;
    std::vector<UITexture> details;  // a picture of each item's power, rate and capacity
    Ref<Transform> displayPoint;
    Ref<GameObject> camera;
};
GunRack BuildGunRack(Engine& engine);

// The gun store panel over the rack.
Store& BuildGunStore(Engine& engine, GameObject& canvas, GameUI& hud);

// A modal focus scope on `screen`: arrows move, Return presses, Esc fires `cancel`.
UIFocusScope& Focus(GameObject& screen, UIButton& first, UIAction cancel);

}  // namespace StoreParts
}  // namespace hc
