#pragma once
// A number per service class the engine is asked for, so service lookups are a table read.
namespace hc {

namespace detail {
inline int NextServiceTypeId() {
    static int next = 0;
    return next++;
}
}  // namespace detail

template <class T>
int ServiceTypeId() {
    static const int id = detail::NextServiceTypeId();
    return id;
}

}  // namespace hc
