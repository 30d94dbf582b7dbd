/*
 * Defines the selectable characters as plain look data and turns each look into a template that
 * can build the full player object. MakeLooks fills the list once, PlayerLooks hands out that one
 * list, and PlayerTemplates wraps each entry in a closure. When a template is built, BuildPlayer
 * makes the rig first and then adds the parts that only a player has, so nothing is created in the
 * scene until then.
 */
#include "content/characters/PlayerTemplates.h"

#include "ai/NearObjectController.h"
#include "content/animation/CharacterControllers.h"
#include "content/characters/CharacterRig.h"
#include "content/characters/WeaponLoadout.h"
#include "content/player/PlayerSetup.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/packages/HeadLookController.h"
#include "platform/physics/CapsuleCollider.h"

namespace hc {

namespace {
// Fields that a look doesn't set keep the defaults of CharacterLook, as with Rico's height and
// build. The push order matters, because PlayerTemplates walks this list and its result must match
// it index for index.
std::vector<CharacterLook> MakeLooks() {
    std::vector<CharacterLook> looks;
    CharacterLook rico;
    rico.name = "Rico";
    rico.skin = {0.78f, 0.57f, 0.42f, 1};
    rico.hair = {0.05f, 0.04f, 0.04f, 1};
    rico.top = {0.75f, 0.12f, 0.1f, 1};  // red jacket
    rico.bottom = {0.16f, 0.24f, 0.45f, 1};
    rico.shoes = {0.92f, 0.92f, 0.9f, 1};
    looks.push_back(rico);

    CharacterLook mara;
    mara.name = "Mara";
    mara.height = 1.68f;
    mara.build = 0.85f;
    mara.skin = {0.93f, 0.76f, 0.64f, 1};
    mara.hair = {0.55f, 0.22f, 0.1f, 1};
    mara.headWear = HeadWear::LongHair;
    mara.top = {0.1f, 0.6f, 0.58f, 1};
    mara.bottom = {0.08f, 0.08f, 0.1f, 1};
    mara.shoes = {0.45f, 0.2f, 0.12f, 1};
    mara.glasses = true;
    looks.push_back(mara);

    CharacterLook dex;
    dex.name = "Dex";
    dex.height = 1.93f;
    dex.build = 1.25f;
    dex.skin = {0.36f, 0.24f, 0.16f, 1};
    dex.hair = {0.08f, 0.06f, 0.05f, 1};
    dex.headWear = HeadWear::Bald;
    dex.beard = true;
    dex.top = {0.32f, 0.36f, 0.2f, 1};  // olive coat
    dex.longCoat = true;
    dex.bottom = {0.55f, 0.48f, 0.34f, 1};
    dex.shoes = {0.2f, 0.14f, 0.1f, 1};
    looks.push_back(dex);

    CharacterLook juno;
    juno.name = "Juno";
    juno.height = 1.72f;
    juno.build = 0.92f;
    juno.skin = {0.68f, 0.5f, 0.38f, 1};
    juno.headWear = HeadWear::Cap;
    juno.accent = {0.95f, 0.78f, 0.1f, 1};
    juno.top = {0.45f, 0.2f, 0.6f, 1};
    juno.bottom = {0.5f, 0.5f, 0.52f, 1};
    juno.shoes = {0.9f, 0.3f, 0.1f, 1};
    juno.backpack = true;
    looks.push_back(juno);

    CharacterLook sal;
    sal.name = "Old Sal";
    sal.height = 1.7f;
    sal.build = 1.1f;
    sal.skin = {0.95f, 0.82f, 0.74f, 1};
    sal.hair = {0.72f, 0.72f, 0.7f, 1};
    sal.beard = true;
    sal.headWear = HeadWear::Beanie;
    sal.accent = {0.35f, 0.2f, 0.12f, 1};
    sal.top = {0.42f, 0.3f, 0.18f, 1};
    sal.longCoat = true;
    sal.bottom = {0.18f, 0.17f, 0.16f, 1};
    looks.push_back(sal);

    CharacterLook kai;
    kai.name = "Kai";
    kai.height = 1.78f;
    kai.build = 0.95f;
    kai.skin = {0.85f, 0.65f, 0.48f, 1};
    kai.hair = {0.85f, 0.72f, 0.35f, 1};
    kai.top = {0.95f, 0.95f, 0.93f, 1};
    kai.bottom = {0.7f, 0.15f, 0.2f, 1};
    kai.shoes = {0.1f, 0.1f, 0.12f, 1};
    kai.accent = {0.1f, 0.1f, 0.12f, 1};
    kai.vest = true;  // a black waistcoat
    looks.push_back(kai);
    return looks;
}

// The rig has to come first: head-look needs its spine and head, the obstacle needs its capsule,
// and the guns need its right hand.
GameObject& BuildPlayer(Engine& engine, const CharacterLook& look) {
    CharacterRigResult rig = CharacterRig::Build(
        engine, look, {"Player", "fightingOrgan", CharacterControllers::Player(), /*threeDSound=*/false});
    GameObject& player = *rig.root;
    auto& head = player.AddComponent<HeadLookController>();
    head.spine = rig.body.spine;
    head.head = rig.body.head;
    auto& obstacle = player.AddComponent<NavMeshObstacle>();
    const auto* capsule = player.GetComponent<CapsuleCollider>();
    // The capsule's size is copied once, here. Code that later resizes the capsule must update the
    // obstacle too, or navigation will keep the old shape.
    obstacle.radius = capsule->radius;
    obstacle.height = capsule->height;
    obstacle.center = capsule->center;
    WeaponLoadout::ArmPlayer(engine, rig.body);
    EquipPlayer(engine, player);
    // The alarm scan centres on the player.
    player.AddComponent<NearObjectController>().areaCenterPoint = &player.transform();
    return player;
}
}  // namespace

const std::vector<CharacterLook>& PlayerLooks() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<CharacterLook> looks = MakeLooks();
    return looks;
}

std::vector<TemplateRef> PlayerTemplates() {
    std::vector<TemplateRef> templates;
    for (const CharacterLook& look : PlayerLooks()) {
        // The closure holds its own copy of the look, so the template doesn't depend on the loop
        // variable that is gone by the time it runs.
        templates.push_back(MakeTemplate(
            look.name, [look](Engine& engine) -> GameObject& { return BuildPlayer(engine, look); }));
    }
    return templates;
}

}  // namespace hc
