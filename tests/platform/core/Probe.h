#pragma once
// A component that writes every engine step it receives into a shared trace ("label.Step"),
// so tests can assert the exact order of a frame. `hook` runs after each step is written.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace hc::test {

using Trace = std::vector<std::string>;

class Probe : public Component {
  public:
    Probe(Trace& trace, std::string label) : trace_(&trace), label_(std::move(label)) {}

    std::function<void(Probe&, std::string_view step)> hook;

    void Awake() override { Step("Awake"); }
    void OnEnable() override { Step("OnEnable"); }
    void OnDisable() override { Step("OnDisable"); }
    void Start() override { Step("Start"); }
    void FixedUpdate() override { Step("FixedUpdate"); }
    void Update() override { Step("Update"); }
    void LateUpdate() override { Step("LateUpdate"); }
    void OnGUI() override { Step("OnGUI"); }
    void OnDestroy() override { Step("OnDestroy"); }
    // Target of timed calls.
    void Ping() { Step("Ping"); }

    // Writes "label.text" without running the hook.
    void Note(std::string_view text) { trace_->push_back(label_ + "." + std::string(text)); }
    const std::string& Label() const { return label_; }

  private:
    void Step(std::string_view step) {
        Note(step);
        if (hook) hook(*this, step);
    }

    Trace* trace_;
    std::string label_;
};

// Each resumption writes "label.<name>"; waits for the next frame between steps.
inline Task EveryFrame(Probe& probe, std::string name) {
    for (;;) {
        co_await WaitForNextFrame();
        probe.Note(name);
    }
}

// Same, resuming after each frame has been drawn.
inline Task EveryEndOfFrame(Probe& probe, std::string name) {
    for (;;) {
        co_await WaitForEndOfFrame();
        probe.Note(name);
    }
}

// Entries of the trace that belong to one label, without the label.
inline std::vector<std::string> StepsOf(const Trace& trace, std::string_view label) {
    std::vector<std::string> out;
    const std::string prefix = std::string(label) + ".";
    for (const auto& entry : trace) {
        if (entry.starts_with(prefix)) out.push_back(entry.substr(prefix.size()));
    }
    return out;
}

}  // namespace hc::test
