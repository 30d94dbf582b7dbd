#pragma once
// The built-in bot that plays the city by itself, and the summary it prints afterwards.
#include <ostream>
#include <string>

#include "platform/math/Types.h"

namespace hc {

class Engine;

// The bot's scenario script (JSON Lines), for a run of `seconds`.
std::string DemoScript(double seconds);

// Watches the run frame by frame and tells what happened.
class DemoSummary {
public:
    void AfterFrame(Engine& engine);
    void Print(std::ostream& out, const Engine& engine) const;

private:
    bool seenPlayer_ = false;
    Vector3 lastPlayer_{0, 0, 0};
    double walked_ = 0;
    int sceneLoads_ = 0;
    std::string lastScene_;
};

}  // namespace hc
