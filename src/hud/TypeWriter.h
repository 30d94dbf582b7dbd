#pragma once
// Types out, from its creation, whatever its label held: one character every 0.06 s of game time.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hc {

class UIText;

class TypeWriter : public Component {
  public:
    static constexpr float kLetterSeconds = 0.06f;

    Ref<UIText> txt;
    std::string story;

    void Awake() override;
    Task PlayText();
};

}  // namespace hc
