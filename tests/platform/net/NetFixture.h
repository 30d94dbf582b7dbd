#pragma once
// A network service with a local HTTP server and an in-memory store. Waiting for the worker
// threads is real I/O, so the pump has a wall-clock bound; game time plays no part here.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/NetSteering.h"
#include "platform/net/NetworkService.h"
#include "platform/net/support/TestHttpServer.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"

namespace hc::test {

class NetFixture : public testing::Test {
  protected:
    NetFixture() { PlayerPrefs::Use(&store); }
    ~NetFixture() override {
        PlayerPrefs::Use(nullptr);
        NetSteering::ResetAll();
    }

    // Delivers completions, as the frame loop does, until `done` holds or five seconds pass.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            net.DeliverCompletions();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    void PumpFor(std::chrono::milliseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end) {
            net.DeliverCompletions();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool WaitDone(const std::shared_ptr<WebRequest>& request) {
        return PumpUntil([&] { return request->isDone(); });
    }

    MemoryStore store;
    CaptureSink log;
    TestHttpServer server;
    NetworkService net;
};

}  // namespace hc::test
