#pragma once
// The scene object that carries the game's sound manager: its four channels (effects, music,
// breathing, hands-up call) and the content's clips. Every scene that plays music or cries adds it.
namespace hc {

class Engine;
class SoundManger;

SoundManger& AddSoundManager(Engine& engine);

}  // namespace hc
