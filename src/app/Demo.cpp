/*
 * Writes the bot's input as timed script lines and measures what the run did with it. DemoScript
 * is pure text building; DemoSummary gathers distance and scene changes through AfterFrame, called
 * once a frame, and Print reports them at the end.
 */
#include "app/Demo.h"

#include <cmath>
#include <sstream>

#include "core/GlobalConstant.h"
#include "platform/core/Engine.h"
#include "platform/core/Text.h"
#include "platform/math/Mathf.h"

namespace hc {

std::string DemoScript(double seconds) {
    // Walk a square, looking around, punching now and then.
    std::ostringstream script;
    const char* legs[][2] = {{"Vertical", "1"}, {"Horizontal", "1"}, {"Vertical", "-1"}, {"Horizontal", "-1"}};
    int leg = 0;
    // A leg takes 2.5 s and the axis is let go after 2.4 s, before the next leg presses its own.
    // The first holds Vertical from 0.5 to 2.9 and the second starts at 3.0. A 30 s run gets 12
    // legs, the last from 28.0, which makes three squares.
    for (double t = 0.5; t < seconds; t += 2.5, ++leg) {
        const auto& step = legs[leg % 4];
        script << "{\"t\":" << t << ",\"axis\":\"" << step[0] << "\",\"value\":" << step[1] << "}\n";
        script << "{\"t\":" << t + 2.4 << ",\"axis\":\"" << step[0] << "\",\"value\":0}\n";
        script << "{\"t\":" << t + 1 << ",\"axis\":\"Mouse X\",\"value\":0.5}\n";
        script << "{\"t\":" << t + 1.5 << ",\"axis\":\"Mouse X\",\"value\":0}\n";
        script << "{\"t\":" << t + 2 << ",\"tap\":\"X\"}\n";
    }
    return script.str();
}

void DemoSummary::AfterFrame(Engine& engine) {
    if (engine.ActiveScene().name != lastScene_) {
        lastScene_ = engine.ActiveScene().name;
        ++sceneLoads_;
        // Forgets the old position, so the jump to the new scene's starting point is not counted
        // as walking.
        seenPlayer_ = false;
    }
    if (GameObject* player = engine.FindWithTag("Player")) {
        Vector3 at = player->transform().Position();
        // The first sighting in a scene only sets the starting point.
        if (seenPlayer_) walked_ += Vec::Distance(at, lastPlayer_);
        lastPlayer_ = at;
        seenPlayer_ = true;
    }
}

void DemoSummary::Print(std::ostream& out, const Engine& engine) const {
    out << "Demo summary\n"
        << "  frames: " << engine.time().frameCount << " (" << FormatFixed(engine.time().unscaledTime, 1)
        << " s)\n"
        << "  scene: " << engine.ActiveScene().name << ", scenes loaded: " << sceneLoads_ << '\n'
        << "  player moved: " << FormatFixed(walked_, 1) << " m, ends at (" << FormatFixed(lastPlayer_.x, 1) << ", "
        << FormatFixed(lastPlayer_.y, 1) << ", " << FormatFixed(lastPlayer_.z, 1) << ")\n"
        << "  health: " << FormatFloat(GlobalConstant::playerHealth)
        << ", game over: " << (GlobalConstant::isGameOver ? "yes" : "no") << '\n';
}

}  // namespace hc
