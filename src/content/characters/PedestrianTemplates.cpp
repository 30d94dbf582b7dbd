/*
 * Defines the city's pedestrians as a fixed cast and makes a template for each, able to build that
 * person. People lists the cast, MakeAll wraps each entry in a template whose function calls
 * BuildPerson, and All keeps the result. ForRole, Spawnable and Named search that one list, so
 * they hand out the same templates. BuildPerson makes the shared character rig first, then adds
 * navigation, health, behaviour and, for those with a gun, a weapon.
 */
#include "content/characters/PedestrianTemplates.h"

#include <string>

#include "ai/AICharacterControl.h"
#include "ai/PedestrianSimulationLevel.h"
#include "content/animation/CharacterControllers.h"
#include "content/characters/CharacterRig.h"
#include "content/characters/WeaponLoadout.h"
#include "content/city/CityProps.h"
#include "content/effects/EffectTemplates.h"
#include "content/sounds/GameSounds.h"
#include "core/StatusInGame.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"

namespace hc {

namespace {
// Role and gun are set separately but must agree: the stopping distance goes by the role, the
// weapon by the gun.
struct Person {
    PedestrianRole role;
    CharacterLook look;
    int gun;  // -1 unarmed
};

// Leaves the accent colour and the outfit flags at their defaults; People sets them afterwards
// where a person needs them.
CharacterLook Civilian(const char* name, float height, float build, Color skin, Color hair, HeadWear wear,
                       Color top, Color bottom, Color shoes) {
    CharacterLook l;
    l.name = name;
    l.height = height;
    l.build = build;
    l.skin = skin;
    l.hair = hair;
    l.headWear = wear;
    l.top = top;
    l.bottom = bottom;
    l.shoes = shoes;
    return l;
}

CharacterLook Police(const char* name, float height, Color skin, bool vest) {
    CharacterLook l;
    l.name = name;
    l.height = height;
    l.build = 1.05f;
    l.skin = skin;
    l.headWear = HeadWear::PoliceCap;
    l.accent = {0.06f, 0.1f, 0.25f, 1};
    l.top = {0.16f, 0.24f, 0.5f, 1};
    l.bottom = {0.07f, 0.09f, 0.18f, 1};
    l.shoes = {0.03f, 0.03f, 0.03f, 1};
    l.vest = vest;
    // Must follow the first accent, which it replaces. Cap and vest share this colour, so a vest
    // changes the cap as well.
    if (vest) l.accent = {0.1f, 0.12f, 0.14f, 1};
    return l;
}

std::vector<Person> People() {
    const Color light{0.93f, 0.78f, 0.66f, 1}, tan{0.76f, 0.56f, 0.41f, 1}, brown{0.5f, 0.34f, 0.23f, 1},
        dark{0.3f, 0.2f, 0.14f, 1};
    const Color black{0.05f, 0.05f, 0.05f, 1}, blond{0.85f, 0.74f, 0.4f, 1}, grey{0.6f, 0.6f, 0.6f, 1},
        auburn{0.5f, 0.22f, 0.1f, 1};
    std::vector<Person> p;
    p.push_back({PedestrianRole::Fighter,
                 Civilian("Docker", 1.85f, 1.2f, tan, black, HeadWear::Beanie, {0.85f, 0.45f, 0.1f, 1},
                          {0.2f, 0.25f, 0.35f, 1}, {0.3f, 0.2f, 0.1f, 1}),
                 -1});
    // back() is the person just pushed, so such adjustments must stay directly after their own
    // push_back. Here the accent colours the beanie.
    p.back().look.accent = {0.2f, 0.3f, 0.6f, 1};
    p.push_back({PedestrianRole::Fighter,
                 Civilian("Biker", 1.82f, 1.15f, light, black, HeadWear::Bald, {0.12f, 0.12f, 0.12f, 1},
                          {0.15f, 0.18f, 0.3f, 1}, black),
                 -1});
    // The beard takes the hair colour, so that colour matters even on a bald head.
    p.back().look.beard = true;
    p.push_back({PedestrianRole::Fighter,
                 Civilian("Student", 1.74f, 0.9f, brown, black, HeadWear::ShortHair, {0.2f, 0.55f, 0.25f, 1},
                          {0.55f, 0.5f, 0.4f, 1}, {0.9f, 0.9f, 0.9f, 1}),
                 -1});
    p.back().look.backpack = true;
    p.back().look.accent = {0.6f, 0.1f, 0.15f, 1};
    p.push_back({PedestrianRole::Runner,
                 Civilian("Shopper", 1.65f, 0.85f, light, auburn, HeadWear::LongHair,
                          {0.85f, 0.35f, 0.55f, 1}, {0.25f, 0.25f, 0.3f, 1}, {0.6f, 0.1f, 0.1f, 1}),
                 -1});
    p.push_back({PedestrianRole::Runner,
                 Civilian("Clerk", 1.76f, 0.95f, tan, grey, HeadWear::ShortHair, {0.9f, 0.9f, 0.95f, 1},
                          {0.15f, 0.15f, 0.18f, 1}, black),
                 -1});
    p.back().look.glasses = true;
    p.push_back({PedestrianRole::Runner,
                 Civilian("Tourist", 1.7f, 1.0f, light, blond, HeadWear::Cap, {0.95f, 0.8f, 0.2f, 1},
                          {0.3f, 0.5f, 0.7f, 1}, {0.95f, 0.95f, 0.95f, 1}),
                 -1});
    p.back().look.accent = {0.1f, 0.4f, 0.8f, 1};
    p.push_back({PedestrianRole::Shooter,
                 Civilian("Gangster", 1.8f, 1.05f, dark, black, HeadWear::Cap, {0.1f, 0.1f, 0.1f, 1},
                          {0.1f, 0.1f, 0.12f, 1}, {0.9f, 0.9f, 0.9f, 1}),
                 0});
    p.back().look.accent = {0.7f, 0.05f, 0.05f, 1};
    p.push_back({PedestrianRole::Shooter,
                 Civilian("Smuggler", 1.83f, 1.1f, tan, black, HeadWear::ShortHair, {0.35f, 0.28f, 0.2f, 1},
                          {0.2f, 0.2f, 0.2f, 1}, black),
                 1});
    p.back().look.longCoat = true;
    p.back().look.glasses = true;
    p.push_back({PedestrianRole::PoliceMan, Police("Patrol Officer", 1.8f, light, false), 0});
    p.push_back({PedestrianRole::PoliceMan, Police("Patrol Sergeant", 1.84f, brown, false), 0});
    p.push_back({PedestrianRole::PoliceManStatic, Police("Guard Officer", 1.86f, tan, true), 3});
    return p;
}

constexpr float kShootingRange = 7;

GameObject& BuildPerson(Engine& engine, const Person& person) {
    CharacterRigResult rig = CharacterRig::Build(
        engine, person.look, {"Human", "EnemyfightingOrgan", CharacterControllers::Pedestrian()});
    GameObject& human = *rig.root;
    auto& agent = human.AddComponent<NavMeshAgent>();
    agent.speed = 2.2f;
    agent.acceleration = 6;
    // Hunters with guns stop at shooting range; the unarmed walk right up.
    agent.stoppingDistance = PedestrianTemplates::IsArmed(person.role) ? kShootingRange : 1;
    // Taken from the capsule the rig has just made, so navigation and collision use one width:
    // 0.332 for the Docker, at build 1.2.
    agent.radius = human.GetComponent<CapsuleCollider>()->radius;
    agent.height = person.look.height;
    human.AddComponent<StatusInGame>().hp = 100;
    auto& brain = human.AddComponent<AICharacterControl>();
    // Converted by number, so the two enums must keep matching values; a role added or moved in
    // one needs the same change in the other.
    brain.charaterAction = static_cast<CharacterAction>(person.role);
    brain.playerRoot = rig.body.hips;
    brain.deathSoundClips = GameSounds::Get().deathCries;
    brain.moneyBag = CityProps::MoneyBag();
    brain.blood = EffectTemplates::Blood();
    // For the unarmed, with gun -1, weapon and WeaponObj are left untouched.
    if (person.gun >= 0) {
        Armament arms = WeaponLoadout::ArmPedestrian(engine, rig.body, person.gun);
        arms.launcher->currentWeapon = 0;
        brain.weapon = arms.launcher;
        brain.WeaponObj = arms.models.front();
    }
    // Out of the player's way and sight, the person costs little more than its walk.
    human.AddComponent<PedestrianSimulationLevel>();
    return human;
}

std::vector<PedestrianTemplate> MakeAll() {
    std::vector<PedestrianTemplate> all;
    for (const Person& person : People()) {
        // The lambda copies the person, because the list from People() is gone once the loop ends
        // and a reference would dangle in a later build.
        all.push_back({person.role, MakeTemplate(person.look.name, [person](Engine& engine) -> GameObject& {
                           return BuildPerson(engine, person);
                       })});
    }
    return all;
}
}  // namespace

const std::vector<PedestrianTemplate>& PedestrianTemplates::All() {
    // Made on the first call and then kept, so the returned reference stays valid between calls.
    static const std::vector<PedestrianTemplate> all = MakeAll();
    return all;
}

// Returns a new list in cast order, empty if nobody has the role.
std::vector<TemplateRef> PedestrianTemplates::ForRole(PedestrianRole role) {
    std::vector<TemplateRef> out;
    for (const PedestrianTemplate& t : All()) {
        if (t.role == role) out.push_back(t.prefab);
    }
    return out;
}

std::vector<TemplateRef> PedestrianTemplates::Spawnable() {
    std::vector<TemplateRef> out;
    for (const PedestrianTemplate& t : All()) {
        // Drops the Guard Officer, which leaves ten of the eleven people.
        if (t.role != PedestrianRole::PoliceManStatic) out.push_back(t.prefab);
    }
    return out;
}

// The match is exact, including case, and the first one wins. An unknown name gives null, so
// callers must check.
TemplateRef PedestrianTemplates::Named(std::string_view name) {
    for (const PedestrianTemplate& t : All()) {
        if (t.prefab->Name() == name) return t.prefab;
    }
    return nullptr;
}

// BuildPerson stops these roles at 7 from their target and the others at 1. Keep this in step with
// the cast: there, the people with a gun of 0 or above are exactly those with these roles.
bool PedestrianTemplates::IsArmed(PedestrianRole role) {
    return role == PedestrianRole::Shooter || role == PedestrianRole::PoliceMan ||
           role == PedestrianRole::PoliceManStatic;
}

}  // namespace hc
