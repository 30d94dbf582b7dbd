/*
 * Take and Keep share a pending flag and the frame number of the last take, so a press counts in
 * its own frame or waits for a later step.
 */
#include "player/PressLatch.h"

#include "platform/core/Time.h"

namespace hc {

bool PressLatch::Take(bool pressedThisFrame) {
    const std::uint64_t frame = Time::frameCount();
    if (pending_) {
        pending_ = false;
        takenFrame_ = frame;
        return true;
    }
    // A second physics step in the same frame sees the same press again; the frame number stops it
    // from counting twice.
    if (pressedThisFrame && takenFrame_ != frame) {
        takenFrame_ = frame;
        return true;
    }
    return false;
}

void PressLatch::Keep(bool pressedThisFrame) {
    if (pressedThisFrame && takenFrame_ != Time::frameCount()) pending_ = true;
}

}  // namespace hc
