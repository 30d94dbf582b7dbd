#include "platform/automation/ScriptPlayer.h"

#include "platform/core/Text.h"

namespace hc {

namespace {
// Run times are sums of frame times: allow for float rounding when comparing with `t`.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptLine> lines, ScriptActions& actions)
    : lines_(std::move(lines)), done_(lines_.size(), false), actions_(actions) {}

void ScriptPlayer::ApplyBeforeFirstScene() {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!done_[i] && lines_[i].ActsBeforeFirstScene()) {
            done_[i] = true;
            Apply(lines_[i]);
        }
    }
}

void ScriptPlayer::ApplyDue(std::uint64_t frame, double runTime) {
    for (const std::string& key : tapsToRelease_) actions_.Key(key, false);
    tapsToRelease_.clear();
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (done_[i]) continue;
        const ScriptLine& line = lines_[i];
        bool due = line.t ? *line.t <= runTime + kTimeTolerance : static_cast<std::uint64_t>(*line.f) <= frame;
        if (!due) continue;
        done_[i] = true;
        Apply(line);
    }
}

bool ScriptPlayer::Finished() const {
    for (bool d : done_) {
        if (!d) return false;
    }
    return tapsToRelease_.empty();
}

void ScriptPlayer::Apply(const ScriptLine& line) {
    try {
        switch (line.verb) {
            case ScriptVerb::Key: actions_.Key(line.name, line.down); break;
            case ScriptVerb::Tap:
                actions_.Key(line.name, true);
                tapsToRelease_.push_back(line.name);
                break;
            case ScriptVerb::Axis: actions_.Axis(line.name, *line.value); break;
            case ScriptVerb::Touch:
                if (line.value) {
                    actions_.TouchAxis(line.name, *line.value);
                } else {
                    actions_.TouchButton(line.name, line.down);
                }
                break;
            case ScriptVerb::Ui: actions_.PressUi(line.name); break;
            case ScriptVerb::Set: actions_.Set(line.name, line); break;
            case ScriptVerb::Prefs: actions_.Prefs(line); break;
            case ScriptVerb::Ad: actions_.Ad(line.ad); break;
            case ScriptVerb::Probe: actions_.Probe(line.name); break;
            case ScriptVerb::Place: actions_.Place(line.name, line.pos); break;
            case ScriptVerb::Quit: actions_.Quit(); break;
        }
    } catch (const ScriptError& e) {
        throw ScriptError(Concat("script line ", line.lineNumber, ": ", e.what()));
    }
}

}  // namespace hc
