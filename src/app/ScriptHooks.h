#pragma once
// What a script may do with the game's own objects: spawn the city's people by template name, and
// read a probed object's hit points, whether its AI is in attack mode, and how many of its bodies the
// physics drives (a standing person has one, a fallen ragdoll all of its bones).
namespace hc {

class EngineScriptActions;

void InstallScriptHooks(EngineScriptActions& actions);

}  // namespace hc
