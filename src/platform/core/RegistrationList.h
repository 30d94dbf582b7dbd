#pragma once
// Components of one kind registered with a service (render world, audio). Each remembers its own
// slot, so joining and leaving cost the same however many there are (a city loads tens of thousands).
// Ordered lists leave a hole on leaving that the next read closes; unordered ones swap the last
// item into the hole.
#include <cstddef>
#include <vector>

namespace hc {

template <class T>
class RegistrationList {
  public:
    RegistrationList(int T::*slot, bool keepOrder) : slot_(slot), keepOrder_(keepOrder) {}

    // False when already in (or, for Remove, not in).
    bool Add(T& item) {
        if (item.*slot_ >= 0) return false;
        item.*slot_ = static_cast<int>(items_.size());
        items_.push_back(&item);
        return true;
    }
    bool Remove(T& item) {
        const int slot = item.*slot_;
        // Not in this list (or in another list of the same kind).
        if (slot < 0 || static_cast<std::size_t>(slot) >= items_.size() ||
            items_[static_cast<std::size_t>(slot)] != &item) {
            return false;
        }
        if (keepOrder_) {
            items_[static_cast<std::size_t>(slot)] = nullptr;
            ++holes_;
        } else {
            T* last = items_.back();
            items_[static_cast<std::size_t>(slot)] = last;
            last->*slot_ = slot;
            items_.pop_back();
        }
        item.*slot_ = -1;  // after the swap: the item may have been the last
        return true;
    }
    // Everything leaves, so a list that goes away leaves no item believing it is in.
    void Clear() {
        for (T* item : items_) {
            if (item) item->*slot_ = -1;
        }
        items_.clear();
        holes_ = 0;
    }
    // In registration order for ordered lists.
    const std::vector<T*>& Items() const {
        if (holes_ > 0) Compact();
        return items_;
    }

  private:
    void Compact() const {
        std::size_t kept = 0;
        for (T* item : items_) {
            if (!item) continue;
            item->*slot_ = static_cast<int>(kept);
            items_[kept++] = item;
        }
        items_.resize(kept);
        holes_ = 0;
    }

    int T::*slot_;
    bool keepOrder_;
    mutable std::vector<T*> items_;
    mutable std::size_t holes_ = 0;
};

}  // namespace hc
