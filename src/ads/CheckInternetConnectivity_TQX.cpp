#include "ads/CheckInternetConnectivity_TQX.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace hc {

void CheckInternetConnectivity_TQX::Awake() {
    if (!_instance) _instance = this;
}

CheckInternetConnectivity_TQX* CheckInternetConnectivity_TQX::Shared() {
    if (!_instance) {
        if (Engine* engine = Engine::CurrentOrNull())
            _instance = engine->FindObjectOfType<CheckInternetConnectivity_TQX>();
    }
    return _instance.Get();
}

void CheckInternetConnectivity_TQX::CheckInternetConnection(Callback callback) {
    if (busy) return;
    busy = true;
    // On an inactive object nothing runs, and a busy flag left set would refuse every later check.
    if (!StartCoroutine(StartPing(address, std::move(callback)))) busy = false;
}

void CheckInternetConnectivity_TQX::CheckPing(const std::string& ip, Callback callback) {
    StartCoroutine(StartPing(ip, std::move(callback)));
}

Task CheckInternetConnectivity_TQX::StartPing(std::string ip, Callback callback) {
    std::shared_ptr<Ping> ping = Ping::Start(ip);
    // A ping that failed never becomes done: it waits out the time-out and counts as bad.
    while (!ping->isDone() && tempTime < timeOut) {
        tempTime += Time::deltaTime();
        co_await WaitForEndOfFrame();
    }
    PingFinished(ping, callback);
}

void CheckInternetConnectivity_TQX::PingFinished(const std::shared_ptr<Ping>& ping,
                                                 const Callback& callback) {
    busy = false;
    const bool good = tempTime < timeOut && ping->time() < kGoodReplyMs;
    tempTime = 0;
    if (callback) callback(good, ping);
}

}  // namespace hc
