#pragma once
// A shared game-state field known by name, so scripts can set it and traces can watch it.
#include <string_view>
#include <variant>

namespace hc {

struct NamedField {
    std::string_view name;
    std::variant<bool*, int*, float*> value;
};

}  // namespace hc
