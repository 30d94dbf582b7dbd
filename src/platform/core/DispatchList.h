#pragma once
// The components that take one of the frame callbacks, in creation order.
//
// A component leaving the list (destroyed) leaves a hole that passes skip, so removing one costs
// the same however long the list is; the holes are closed once they make up half of it. Each
// component keeps its place in every list it is in, so the list never searches for it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hc {

class Component;

class DispatchList {
  public:
    // The lists a component can be in; each has its own place in the component.
    static constexpr int kKinds = 5;

    explicit DispatchList(int kind) : kind_(kind) {}

    void Add(Component& component);
    void Remove(Component& component);
    // Closes the holes once they are half the list; never during a pass over it.
    void CloseHoles();

    // Entries, holes (null) included.
    std::size_t size() const { return items_.size(); }
    Component* operator[](std::size_t i) const { return items_[i]; }

  private:
    int kind_;
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
};

}  // namespace hc
