#pragma once

namespace hc {

class Engine;

// "GamePlay" starts among the streets; "GamePlay 2" (character 0) by the harbour.
enum class GameplayLayout { City, Harbour };

void BuildGameplayScene(Engine& engine, GameplayLayout layout);

}  // namespace hc
