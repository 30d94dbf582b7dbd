#pragma once
// Makes a character built by the player templates playable on foot, and adds the player's parts
// of a gameplay scene.
//
// EquipPlayer expects a root tagged "Player"; what the templates already put there is reused and
// what is missing is added: rigid body, capsule, animator (the player controller), audio source,
// mover, head-look, navigation obstacle. It adds the input controller, melee (the content's punch
// and kick sounds), health (blood from the effect point, the root's first child "HitPoint"),
// swimming, the fire-button handler and the key-F shooter, and installs the projectile hit rules.
// Weapons: the launcher and gun units found below the root are turned into the game's own
// (GameWeaponLauncher, GameGunUnit) with their settings kept; a body without any gets the five
// guns of the gun store in its right hand ("lowerArm.R", else "Hand_R", else a holder at the
// chest). The gun models become the input controller's GunsObjects, by gun index.
// Striking volumes: when no trigger tagged "fightingOrgan" exists below the root, one is added to
// each of "Fist.R"/"Hand_R", "Fist.L"/"Hand_L", "Foot.R", "Foot.L" (or at standard spots).
// Call it inside the template's build, or on a finished root (then the root is switched off and
// on again, so the new components start with their fields set).
//
// AddPlayerSceneParts completes the MainCamera rig the gameplay scene builds (a Camera, the
// PlayerCamera with its framings, crosshair and kill effect, the camera shake after it), adds the
// touch controls (switched off in keyboard mode) and the controller buttons of keyboard mode. The
// scene brings its own effect pool. Touch zones, in the order the two layouts address them:
//   0 "Fire1"  1 "switchGun"  2 "SwichControlShoot"  3 "Move" (stick: "Horizontal", "Vertical")
//   4 "Jump"   5 "punch"      6 "kick"               7 "Run"
//   8 "SwichControlFight"     9 "Look" (stick: "Mouse X", "Mouse Y")
// Play starts in the fight layout with the shoot button hidden until the player owns a gun.
#include "content/player/PlayerSceneParts.h"
#include "core/ControlMode.h"

namespace hc {

class Engine;
class GameObject;
class GameWeaponLauncher;

void EquipPlayer(Engine& engine, GameObject& playerRoot);

// Turns the weapon package's launcher and gun units below `character` into the game's, keeping
// their settings (pedestrians' guns need the game's rules as well). Returns the launcher, or null.
GameWeaponLauncher* UseGameWeapons(Engine& engine, GameObject& character);

PlayerSceneParts AddPlayerSceneParts(Engine& engine, GameObject& cameraRig, ControlMode mode);
// With the mode the command line or the settings file chose.
PlayerSceneParts AddPlayerSceneParts(Engine& engine, GameObject& cameraRig);

}  // namespace hc
