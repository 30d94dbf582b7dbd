#pragma once
// Script actions over the running engine: input, touch controls, UI buttons, shared game
// state fields, the store, the ad stand-ins, probes and placing objects.
#include <functional>
#include <span>
#include <string_view>

#include "platform/core/Template.h"

#include "platform/automation/NamedField.h"
#include "platform/automation/ScriptPlayer.h"

namespace hc {

class Engine;
class GameObject;
class TraceWriter;
struct ProbeReport;

class EngineScriptActions final : public ScriptActions {
public:
    // `fields` are the shared game-state fields a script may set, named "<Class>.<field>" in
    // scripts; `stateClass` is that class name ("GlobalConstant").
    EngineScriptActions(Engine& engine, std::span<const NamedField> fields, std::string stateClass);

    // The templates a script may spawn, by name (none: spawn lines fail).
    std::function<TemplateRef(std::string_view)> findTemplate;
    // Adds the game's own values (hit points, say) to the probe of a found object.
    std::function<void(GameObject&, ProbeReport&)> describe;

    // Probes are reported into this trace (none: probes are checked but not written).
    void ReportProbesTo(TraceWriter* trace) { trace_ = trace; }
    // Throws ScriptError when a `set` line names no known field.
    void CheckSetTargets(const std::vector<ScriptLine>& lines) const;

    void Key(const std::string& name, bool down) override;
    void Axis(const std::string& name, float value) override;
    void TouchButton(const std::string& name, bool down) override;
    void TouchAxis(const std::string& name, float value) override;
    void PressUi(const std::string& name) override;
    void Set(const std::string& field, const ScriptLine& line) override;
    void Prefs(const ScriptLine& line) override;
    void Ad(const AdSteering& steering) override;
    void Probe(const std::string& name) override;
    void Place(const std::string& name, const Vector3& position) override;
    void Spawn(const std::string& templateName, const Vector3& position, const std::string& objectName) override;
    void Quit() override;

private:
    const NamedField* FindField(const std::string& scriptName) const;

    Engine& engine_;
    std::span<const NamedField> fields_;
    std::string stateClass_;
    TraceWriter* trace_ = nullptr;
};

}  // namespace hc
