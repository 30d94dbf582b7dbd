#pragma once
// "Intro": the story told in a few cards before the first play; at its end the loader fills its
// bar and starts "GamePlay". Once the intro has been seen, a skip button cuts it short.
namespace hc {

class Engine;

void BuildIntroScene(Engine& engine);

}  // namespace hc
