#pragma once
// Types the game-over message letter by letter, then reloads the level.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hc {

class UIText;

class GameOvertTextType : public Component {
public:
    Ref<UIText> txt;
    std::string story;

    void Awake() override;
    void Start() override;

    Task PlayText();
    void LoadLevel();
};

}  // namespace hc
