#pragma once
// Plays a parsed script into the running game: each line at the start of the first frame
// whose run time reaches its `t` (or whose number reaches its `f`), before input is sampled.
// Lines due in the same frame act in time order (frame order for `f` lines), in file order
// where times are equal; between a `t` and an `f` line the earlier in the file goes first.
// The lines are sorted once, so a frame costs only the lines it applies, however long the script.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/automation/Script.h"

namespace hc {

// A script line that cannot act (no such button, key or field): the run stops with exit code 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a script can do to the game; the runner implements it over the engine's services.
class ScriptActions {
public:
    virtual ~ScriptActions() = default;
    virtual void Key(const std::string& name, bool down) = 0;
    virtual void Axis(const std::string& name, float value) = 0;
    virtual void TouchButton(const std::string& name, bool down) = 0;
    virtual void TouchAxis(const std::string& name, float value) = 0;
    virtual void PressUi(const std::string& name) = 0;
    virtual void Set(const std::string& field, const ScriptLine& line) = 0;
    virtual void Prefs(const ScriptLine& line) = 0;
    virtual void Ad(const AdSteering& steering) = 0;
    virtual void Probe(const std::string& name) = 0;
    virtual void Place(const std::string& name, const Vector3& position) = 0;
    // Builds the template of that name at `position`, named `objectName` when one is given.
    virtual void Spawn(const std::string& templateName, const Vector3& position, const std::string& objectName);
    virtual void Quit() = 0;
};

class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptLine> lines, ScriptActions& actions);

    // Prefs and shared-state lines at t 0, before the first scene is built.
    void ApplyBeforeFirstScene();
    // Throws ScriptError when a line cannot act.
    void ApplyDue(std::uint64_t frame, double runTime);
    bool Finished() const;

private:
    // A queue of line indices in the order they fall due.
    struct Queue {
        std::vector<size_t> order;
        size_t next = 0;
    };
    // The head of `queue` that has not been applied yet, or null at its end.
    const size_t* Head(Queue& queue);
    void Apply(const ScriptLine& line);

    std::vector<ScriptLine> lines_;
    std::vector<bool> done_;
    Queue byTime_, byFrame_;
    std::vector<std::string> tapsToRelease_;
    ScriptActions& actions_;
};

}  // namespace hc
