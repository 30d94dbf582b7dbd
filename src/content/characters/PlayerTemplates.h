#pragma once
#include <vector>

#include "platform/core/Template.h"

namespace hc {

// One template per selectable character, in selection order.
std::vector<TemplateRef> PlayerTemplates();

}  // namespace hc
