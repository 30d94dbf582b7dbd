#pragma once
// The selectable player characters. Each template builds the character tagged "Player": capsule
// collider, rigid body, animator (the player controller), third-person mover, head-look, audio
// source, navigation obstacle, the body with its ragdoll and "fightingOrgan" fists and feet, and
// the weapon launcher with the five guns in the right hand (models hidden until drawn).
#include <vector>

#include "content/characters/CharacterLook.h"
#include "platform/core/Template.h"

namespace hc {

// One template per selectable character, in selection order.
std::vector<TemplateRef> PlayerTemplates();

// Their looks, in the same order.
const std::vector<CharacterLook>& PlayerLooks();

}  // namespace hc
