#pragma once
// The city's people, by the role their AI gives them. Every template builds a character tagged
// "Human": capsule collider, rigid body, navigation agent, third-person mover, animator (the
// pedestrian controller), audio source, hit points (StatusInGame), the body with its ragdoll and
// "EnemyfightingOrgan" fists and feet; armed roles also carry a weapon launcher with one AI gun
// and its model (hidden until drawn). Each also gets the far level (PedestrianSimulationLevel): away
// from the player and out of the camera's view it walks without pose, limb triggers or capsule.
#include <string_view>
#include <vector>

#include "platform/core/Template.h"

namespace hc {

// Values as the pedestrian AI stores its role.
enum class PedestrianRole { Fighter = 0, Runner = 1, Shooter = 2, PoliceManStatic = 3, PoliceMan = 4 };

struct PedestrianTemplate {
    PedestrianRole role;
    TemplateRef prefab;
};

class PedestrianTemplates {
  public:
    // Several looks per role.
    static const std::vector<PedestrianTemplate>& All();
    static std::vector<TemplateRef> ForRole(PedestrianRole role);
    // The walkers the population manager spawns around the player (every role but the posted police).
    static std::vector<TemplateRef> Spawnable();
    // The template with that name, or null.
    static TemplateRef Named(std::string_view name);
    static bool IsArmed(PedestrianRole role);
};

}  // namespace hc
