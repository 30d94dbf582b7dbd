#pragma once
// The city after a sleep: "mcp_night" (midnight: a dim moon, dark sky and fog, lit lamps and
// signs stand out) and "mcp_day" (the next morning: a low warm sun). Both are the streets of
// "GamePlay" under another sky; their benches lead back the other way.
namespace hc {

class Engine;

void BuildNightScene(Engine& engine);
void BuildDayScene(Engine& engine);

}  // namespace hc
