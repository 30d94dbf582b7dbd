/*
 * Carries out the actions of an automation script on a running engine: input, UI presses, field
 * and preference writes, ad and network steering, probes, and placing or spawning objects. Fields
 * are reached through a table of named pointers, objects by tag or name, and the rest through the
 * engine's services and static interfaces. A request that cannot be met mostly ends in a
 * ScriptError carrying the offending name, whereas a probe records that its object was not found.
 */
#include "platform/automation/EngineScriptActions.h"

#include "platform/ads/AdSteering.h"
#include "platform/automation/MessageText.h"
#include "platform/automation/TraceWriter.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/net/NetSteering.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UI.h"

namespace hc {

namespace {
InputService& RequireInput(Engine& engine) {
    auto* input = engine.GetService<InputService>();
    if (!input) throw ScriptError("this run has no input service");
    return *input;
}

// The first object with that tag, failing that the first with that name.
GameObject* FindTarget(Engine& engine, const std::string& name) {
    if (GameObject* tagged = engine.FindWithTag(name)) return tagged;
    return engine.Find(name);
}
}  // namespace

EngineScriptActions::EngineScriptActions(Engine& engine, std::span<const NamedField> fields, std::string stateClass)
    : engine_(engine), fields_(fields), stateClass_(std::move(stateClass)) {}

// Script names carry the class in front: with the state class "Game", "Game.coins" looks up
// "coins", while plain "coins" gives null. Case matters.
const NamedField* EngineScriptActions::FindField(const std::string& scriptName) const {
    const std::string prefix = stateClass_ + ".";
    if (scriptName.rfind(prefix, 0) != 0) return nullptr;
    std::string_view field = std::string_view(scriptName).substr(prefix.size());
    for (const NamedField& f : fields_) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

// Finds unknown fields without running anything, and can name the script line, which Set does not.
// Value types are not checked here, only in Set.
void EngineScriptActions::CheckSetTargets(const std::vector<ScriptLine>& lines) const {
    for (const ScriptLine& line : lines) {
        if (line.verb == ScriptVerb::Set && !FindField(line.name)) {
            throw ScriptError(Concat("script line ", line.lineNumber, ": unknown field ", Quoted(line.name)));
        }
    }
}

void EngineScriptActions::Key(const std::string& name, bool down) {
    // KeyEvent reports whether it knew the name, so a misspelt key stops the script instead of
    // passing unnoticed. Axis does the same; the touch calls have no such check.
    if (!RequireInput(engine_).KeyEvent(name, down)) throw ScriptError(Concat("unknown key ", Quoted(name)));
}

void EngineScriptActions::Axis(const std::string& name, float value) {
    if (!RequireInput(engine_).SetAxisOverride(name, value)) throw ScriptError(Concat("unknown axis ", Quoted(name)));
}

void EngineScriptActions::TouchButton(const std::string& name, bool down) {
    RequireInput(engine_).SetTouchButton(name, down);
}

void EngineScriptActions::TouchAxis(const std::string& name, float value) {
    RequireInput(engine_).SetTouchAxis(name, value);
}

void EngineScriptActions::PressUi(const std::string& name) {
    if (!UI::PressButton(name)) throw ScriptError(Concat("no active UI button named ", Quoted(name)));
}

void EngineScriptActions::Set(const std::string& field, const ScriptLine& line) {
    const NamedField* target = FindField(field);
    if (!target) throw ScriptError(Concat("unknown field ", Quoted(field)));
    // The outer visit picks the field's type, the inner one the type of the script's value. An
    // integer may go into a float field (3 becomes 3.0), but 3.5 into an int field throws, as does
    // a bool into either kind of number.
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            std::visit(
                [&](auto v) {
                    using V = decltype(v);
                    // A missing value has to be caught first, since the branches below would try
                    // to convert it and not compile.
                    if constexpr (std::is_same_v<V, std::monostate>) {
                        throw ScriptError("\"set\" needs a value");
                    } else if constexpr (std::is_same_v<T, bool>) {
                        if constexpr (!std::is_same_v<V, bool>) throw ScriptError(Concat(Quoted(field), " is true or false"));
                        else *p = v;
                    } else if constexpr (std::is_same_v<T, int>) {
                        if constexpr (!std::is_same_v<V, int>) throw ScriptError(Concat(Quoted(field), " is an integer"));
                        else *p = v;
                    } else {
                        if constexpr (std::is_same_v<V, bool>) throw ScriptError(Concat(Quoted(field), " is a number"));
                        else *p = static_cast<float>(v);
                    }
                },
                line.setValue);
        },
        target->value);
}

void EngineScriptActions::Prefs(const ScriptLine& line) {
    for (const auto& entry : line.prefs) {
        const std::string& key = entry.first;  // not a structured binding: clang 14 cannot capture one
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>) PlayerPrefs::SetInt(key, v);
                else if constexpr (std::is_same_v<V, float>) PlayerPrefs::SetFloat(key, v);
                else if constexpr (std::is_same_v<V, std::string>) PlayerPrefs::SetString(key, v);
                else PlayerPrefs::DeleteKey(key);
            },
            entry.second);
    }
}

void EngineScriptActions::Ad(const AdSteering& steering) {
    if (steering.reachability) {
        const std::string& r = *steering.reachability;
        // Any text other than "none" or "carrier" counts as the local network.
        NetSteering::ForceReachability(r == "none"      ? NetworkReachability::NotReachable
                                       : r == "carrier" ? NetworkReachability::ReachableViaCarrierDataNetwork
                                                        : NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    if (steering.pingMs) NetSteering::ForcePing(ForcedPing{true, *steering.pingMs, steering.pingFrames});
    // Reachability and ping belong to no ad network, so they are applied before this return and
    // work on a line that names none.
    if (steering.network.empty()) return;
    AdNetworkBehaviour& behaviour = AdBehaviour::Of(steering.network);
    if (steering.ready) {
        // With a location, readiness is stored for that place alone; without one it sets the
        // network's general interstitial flag.
        if (steering.location) {
            behaviour.readyAtLocation[*steering.location] = *steering.ready;
        } else {
            behaviour.interstitialReady = *steering.ready;
        }
    }
    if (steering.rewardedReady) behaviour.rewardedReady = *steering.rewardedReady;
    if (steering.result) behaviour.rewardedResult = *steering.result;
    // Events queue up over several lines, while the settings above replace their earlier values.
    if (steering.event) behaviour.pendingEvents.push_back(*steering.event);
}

// A missing object is no error: the report goes to the trace with found left unset, so a script
// can show that something is absent.
void EngineScriptActions::Probe(const std::string& name) {
    ProbeReport report;
    report.name = name;
    if (GameObject* target = FindTarget(engine_, name)) {
        report.found = true;
        report.objectName = target->name;
        report.active = target->ActiveInHierarchy();
        report.position = target->transform().Position();
        report.euler = target->transform().EulerAngles();
        // Runs after the common fields are filled in, so the hook can read or replace them.
        if (describe) describe(*target, report);
    }
    if (trace_) trace_->AddProbe(std::move(report));
}

void EngineScriptActions::Place(const std::string& name, const Vector3& position) {
    GameObject* target = FindTarget(engine_, name);
    if (!target) throw ScriptError(Concat("no object tagged or named ", Quoted(name), " to place"));
    target->transform().SetPosition(position);
    // A physics body has motion of its own. Its speed is cleared so that it does not carry on from
    // the old place, it is given the same target as the transform, and it is woken in case it was
    // asleep.
    if (auto* body = target->GetComponent<Rigidbody>()) {
        body->velocity = {0, 0, 0};
        body->MovePosition(position);
        body->WakeUp();
    }
}

void EngineScriptActions::Spawn(const std::string& templateName, const Vector3& position,
                                const std::string& objectName) {
    // An unset lookup hook ends in the same error as an unknown template name.
    const TemplateRef prefab = findTemplate ? findTemplate(templateName) : nullptr;
    if (!prefab) throw ScriptError(Concat("no template named ", Quoted(templateName), " to spawn"));
    GameObject& made = engine_.Instantiate(*prefab, position, kIdentity);
    // An empty name leaves the one the new object got from Instantiate.
    if (!objectName.empty()) made.name = objectName;
}

void EngineScriptActions::Quit() { engine_.RequestQuit(); }

}  // namespace hc
