/*
 * Plays parsed script lines against a ScriptActions object, each line once. The constructor sorts
 * line indices into one queue by time and one by frame; ApplyBeforeFirstScene takes the early
 * lines out of turn, and ApplyDue then works through both queues frame by frame. The shared done_
 * flags keep a line that acted early from acting again when its queue reaches it.
 */
#include "platform/automation/ScriptPlayer.h"

#include <algorithm>

#include "platform/core/Text.h"

namespace hc {

namespace {
// Run times are sums of frame times: allow for float rounding when comparing with `t`.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// Has a body, unlike its siblings, so an implementation that cannot spawn may leave it out. A
// spawn line then fails with this error, and Apply adds the line number.
void ScriptActions::Spawn(const std::string&, const Vector3&, const std::string&) {
    throw ScriptError("this run cannot spawn objects");
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptLine> lines, ScriptActions& actions)
    : lines_(std::move(lines)), done_(lines_.size(), false), actions_(actions) {
    // The queues hold indices, not copies, so an index also tells a line's place in the file;
    // ApplyDue uses that to break ties.
    for (size_t i = 0; i < lines_.size(); ++i) (lines_[i].t ? byTime_ : byFrame_).order.push_back(i);
    std::stable_sort(byTime_.order.begin(), byTime_.order.end(),
                     [&](size_t a, size_t b) { return *lines_[a].t < *lines_[b].t; });
    std::stable_sort(byFrame_.order.begin(), byFrame_.order.end(),
                     [&](size_t a, size_t b) { return *lines_[a].f < *lines_[b].f; });
}

// Lines done early are skipped here and not removed from the queue. The pointer stays valid
// because `order` does not change after the constructor.
const size_t* ScriptPlayer::Head(Queue& queue) {
    while (queue.next < queue.order.size() && done_[queue.order[queue.next]]) ++queue.next;
    return queue.next < queue.order.size() ? &queue.order[queue.next] : nullptr;
}

// Goes in file order, not queue order. Lines are marked done before they act, here and in
// ApplyDue, so one that throws is not tried again.
void ScriptPlayer::ApplyBeforeFirstScene() {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!done_[i] && lines_[i].ActsBeforeFirstScene()) {
            done_[i] = true;
            Apply(lines_[i]);
        }
    }
}

void ScriptPlayer::ApplyDue(std::uint64_t frame, double runTime) {
    // A tap is released by the call after the one that pressed it, so the key is down for one
    // frame. Releasing comes before new lines: with F tapped in two frames running, the second
    // frame sends up, then down.
    for (const std::string& key : tapsToRelease_) actions_.Key(key, false);
    tapsToRelease_.clear();
    for (;;) {
        const size_t* timed = Head(byTime_);
        const size_t* framed = Head(byFrame_);
        if (timed && !(*lines_[*timed].t <= runTime + kTimeTolerance)) timed = nullptr;
        if (framed && static_cast<std::uint64_t>(*lines_[*framed].f) > frame) framed = nullptr;
        if (!timed && !framed) return;
        // The smaller index is earlier in the file. With file lines t 2, f 5, t 1 all due at once,
        // the heads are t 1 (index 2) and f 5 (index 1): f 5 acts first, then t 1, then t 2.
        const size_t i = timed && (!framed || *timed < *framed) ? *timed : *framed;
        done_[i] = true;
        Apply(lines_[i]);
    }
}

// Looks at done_ as well as `next`, since Head moves past done lines only when ApplyDue runs. A
// tap still held down keeps the script unfinished until its release.
bool ScriptPlayer::Finished() const {
    auto atEnd = [&](const Queue& queue) {
        return std::all_of(queue.order.begin() + static_cast<std::ptrdiff_t>(queue.next), queue.order.end(),
                           [&](size_t i) { return done_[i]; });
    };
    return atEnd(byTime_) && atEnd(byFrame_) && tapsToRelease_.empty();
}

// Relies on the parser for the fields each verb needs, such as the axis value read here without a
// test.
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
            case ScriptVerb::Spawn: actions_.Spawn(line.name, line.pos, line.objectName); break;
            case ScriptVerb::Quit: actions_.Quit(); break;
        }
    } catch (const ScriptError& e) {
        throw ScriptError(Concat("script line ", line.lineNumber, ": ", e.what()));
    }
}

}  // namespace hc
