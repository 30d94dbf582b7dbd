#pragma once
// Names the character the selection shows.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class ObjectSelection;
class UIText;

class SelectionNameLabel : public Component {
  public:
    Ref<ObjectSelection> selection;
    Ref<UIText> label;
    std::vector<std::string> names;  // by character index

    void Update() override;
};

}  // namespace hc
