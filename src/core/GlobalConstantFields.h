#pragma once
// Every GlobalConstant field by its own name, so the runner's `set` verb and the trace can
// read and write them without a hand-kept switch per caller.
#include <span>
#include <string_view>

#include "platform/automation/NamedField.h"

namespace hc {

std::span<const NamedField> GlobalConstantFields();
const NamedField* FindGlobalConstantField(std::string_view name);
// Puts every field back to its initial value (tests start each case from a fresh program state).
void ResetGlobalConstants();

}  // namespace hc
