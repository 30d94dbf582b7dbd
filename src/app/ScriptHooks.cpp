/*
 * Sets two callbacks on the script actions: one turns a name into a template, the other adds
 * readings about a probed object to a report. Neither lambda captures anything, so they depend
 * only on their arguments and on state the content classes hold. A reading whose component is
 * absent is left out of the report, not written as zero.
 */
#include "app/ScriptHooks.h"

#include <cstdlib>

#include "ai/AICharacterControl.h"
#include "ai/PedestrianSimulationLevel.h"
#include "content/ads/AdsProbe.h"
#include "content/cars/CarDriving.h"
#include "content/characters/PedestrianTemplates.h"
#include "content/driving/DrivingScript.h"
#include "content/hud/HudProbe.h"
#include "content/traffic/TrafficScript.h"
#include "core/StatusInGame.h"
#include "platform/automation/EngineScriptActions.h"
#include "platform/automation/TraceWriter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/Skidmarks.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace hc {

void InstallScriptHooks(EngineScriptActions& actions) {
    actions.findTemplate = [](std::string_view name) {
        // The first source that knows the name wins, so a name shared by two of them resolves to
        // the earlier one. TrafficScript settles whatever the first three miss.
        TemplateRef person = PedestrianTemplates::Named(name);
        if (person) return person;
        if (TemplateRef driven = CarDriving::Scripted(name)) return driven;
        TemplateRef vehicle = DrivingScript::Named(name);
        return vehicle ? vehicle : TrafficScript::Named(name);
    };
    actions.describe = [](GameObject& object, ProbeReport& report) {
        if (const auto* marks = object.GetComponent<Skidmarks>()) report.values.emplace_back("skidPoints", marks->numMarks);
        if (const auto* status = object.GetComponent<StatusInGame>())
            report.values.emplace_back("hp", status->hp);
        TrafficScript::Describe(object, report);
        if (const auto* brain = object.GetComponent<AICharacterControl>()) {
            report.values.emplace_back("isAttack", brain->isAttack ? 1 : 0);
        }
        if (const auto* level = object.GetComponent<PedestrianSimulationLevel>())
            report.values.emplace_back("farLevel", level->IsFar() ? 1 : 0);
        DescribeAds(object, report);
        DescribeHud(object, report);
        DrivingScript::Describe(object, report);
        // Screens: a label that shows a number (coins, prices) and a bar's fill.
        if (const auto* label = object.GetComponent<UIText>()) {
            char* end = nullptr;
            const double number = std::strtod(label->text.c_str(), &end);
            // The text must be a number to its very end: "250" is reported, "250 coins" stops at
            // the space and is not. An empty label needs its own test, since strtod would end at
            // the terminator there too and give 0.
            if (!label->text.empty() && *end == '\0') report.values.emplace_back("number", number);
        }
        if (const auto* image = object.GetComponent<UIImage>()) report.values.emplace_back("fill", image->fillAmount());
        const auto bodies = object.GetComponentsInChildren<Rigidbody>();
        // This exit must stay behind the other readings. Without bodies there is no dynamicBodies
        // entry, while an object with only kinematic bodies reports 0.
        if (bodies.empty()) return;
        int dynamic = 0;
        for (const Rigidbody* body : bodies) dynamic += body->isKinematic ? 0 : 1;
        report.values.emplace_back("dynamicBodies", dynamic);
    };
}

}  // namespace hc
