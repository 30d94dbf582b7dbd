#pragma once
// Tells the ad code whether the internet answers well enough to ask for an ad: one ping,
// good when it is answered within the time-out and in less than 120 ms. One check at a time.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/net/Ping.h"

namespace hc {

class CheckInternetConnectivity_TQX : public Component {
  public:
    using Callback = std::function<void(bool good, const std::shared_ptr<Ping>& ping)>;
    static constexpr int kGoodReplyMs = 120;

    static inline Ref<CheckInternetConnectivity_TQX> _instance;

    float timeOut = 1;
    float tempTime = 0;
    bool busy = false;
    std::string address;  // the public host checked by CheckInternetConnection

    void Awake() override;
    // The shared instance; a panel enabled before the checker's own creation step finds the
    // scene's checker all the same.
    static CheckInternetConnectivity_TQX* Shared();

    // Dropped, callback and all, while an earlier check runs.
    void CheckInternetConnection(Callback callback);
    // Beside any other check; does not look at or set busy.
    void CheckPing(const std::string& ip, Callback callback);
    Task StartPing(std::string ip, Callback callback);
    void PingFinished(const std::shared_ptr<Ping>& ping, const Callback& callback);
};

}  // namespace hc
