#include "content/characters/PlayerTemplates.h"

#include <array>

#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

namespace {
struct CharacterLook {
    const char* name;
    float height;
};
constexpr std::array<CharacterLook, 5> kCharacters{{
    {"Rico", 1.8f}, {"Mara", 1.7f}, {"Dex", 1.9f}, {"Juno", 1.75f}, {"Old Sal", 1.72f},
}};
}  // namespace

std::vector<TemplateRef> PlayerTemplates() {
    std::vector<TemplateRef> templates;
    for (const CharacterLook& look : kCharacters) {
        templates.push_back(MakeTemplate(look.name, [look](Engine& engine) -> GameObject& {
            GameObject& player = engine.CreateGameObject(look.name);
            player.tag = "Player";
            auto& body = player.AddComponent<CapsuleCollider>();
            body.height = look.height;
            body.radius = 0.3f;
            body.center = {0, look.height / 2, 0};
            auto& rigidbody = player.AddComponent<Rigidbody>();
            rigidbody.mass = 70;
            rigidbody.constraints = RigidbodyConstraints::FreezeRotation;
            return player;
        }));
    }
    return templates;
}

}  // namespace hc
