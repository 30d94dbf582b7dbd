#pragma once

namespace hc {

// How far a finished transfer got, for the reachability guess.
enum class TransferReach {
    Answered,   // a server answered (any HTTP status)
    NoNetwork,  // the name did not resolve or no connection could be made
    Unknown,    // it failed some other way (time-out, refused address, cut body, ...)
};

}  // namespace hc
