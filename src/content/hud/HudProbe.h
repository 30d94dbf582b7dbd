#pragma once
// What a script's probe reports about the HUD: on the HUD's canvas the time scale, the listener
// volume, the pause flag and the stamina; on a bar its value; on a label the number of letters
// it shows (typed text grows letter by letter).
namespace hc {

class GameObject;
struct ProbeReport;

void DescribeHud(GameObject& object, ProbeReport& report);

}  // namespace hc
