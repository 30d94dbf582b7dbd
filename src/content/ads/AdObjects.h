#pragma once
// Puts the ad code into the scenes: the ids and the connectivity check in each scene, the two
// network adapters once per run (they survive scene loads), and the sequencer on the panels of
// the four ad locations.
#include "platform/core/GameObject.h"

namespace hc {

class Engine;

// The ids and the connectivity check of this scene, the adapters if the run has none yet.
void AddAdServices(Engine& engine);

// The gameplay scenes: pause panel and game-over panel of the HUD built on `canvas`.
void AddGameplayAdObjects(Engine& engine, GameObject& canvas);

// For the menu scene (its builder calls this once its panels exist): the main-menu panel and
// the character-selection panel each get the sequencer of their location.
void AddMenuAdObjects(Engine& engine, GameObject& mainMenuPanel, GameObject& selectionPanel);

}  // namespace hc
