/*
 * Adds named numbers about one object to a probe report, choosing them by the components the
 * object carries. The checks are independent, so an object with several of them adds several
 * groups and one with none adds nothing.
 */
#include "content/hud/HudProbe.h"

#include "core/GlobalConstant.h"
#include "hud/GameUI.h"
#include "platform/audio/AudioListener.h"
#include "platform/automation/TraceWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace hc {

void DescribeHud(GameObject& object, ProbeReport& report) {
    if (const auto* hud = object.GetComponent<GameUI>()) {
        report.values.emplace_back("timeScale", Time::timeScale());
        report.values.emplace_back("listenerVolume", AudioListener::volume);
        report.values.emplace_back("isPause", GlobalConstant::isPause ? 1 : 0);
        // Without a stamina bar the entry is left out rather than reported as 0.
        if (hud->staminaBar) report.values.emplace_back("stamina", hud->staminaBar->value());
    }
    if (const auto* bar = object.GetComponent<UISlider>()) report.values.emplace_back("value", bar->value());
    // Counts the stored characters, line breaks included.
    if (const auto* label = object.GetComponent<UIText>())
        report.values.emplace_back("letters", static_cast<double>(label->text.size()));
}

}  // namespace hc
