// The remote ad order: read from the copy of the last fetch when the ids are created, and a
// fetch from the configured address (a local server here) refreshes that copy for the next
// scene. Waiting for the server is real I/O, so the wait has a wall-clock bound.
#include <chrono>
#include <thread>

#include "ads/AdsFixture.h"
#include "ads/AdsIds_TQX.h"
#include "platform/net/RemoteSettings.h"
#include "platform/net/support/TestHttpServer.h"

namespace hc::testing {

class RemoteOrderFetchTest : public AdsFixture {
  protected:
    // Frames until the fetch has been applied, or five seconds of real time.
    bool WaitForFetch(NetworkService& net) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (net.RemoteSettingsFetchPending()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    test::TestHttpServer server;
};

TEST_F(RemoteOrderFetchTest, AFetchServesTheNextCreationAndRunsOncePerRun) {
    server.Add("/ads.json", {200, {}, R"({"AdPriority0":3,"AdPriority1":1,"CB_promotion":true})", {}});
    // Ids are configured in the scene before their creation step runs.
    GameObject& holder = engine.CreateGameObject("Holder");
    holder.SetActive(false);
    holder.AddComponent<AdsIds_TQX>().remoteSettingsUrl = server.Url("/ads.json");
    holder.SetActive(true);
    EXPECT_EQ(AdsIds_TQX::AdPriority0, 0);  // nothing fetched before
    NetworkService& net = *engine.GetService<NetworkService>();
    ASSERT_TRUE(WaitForFetch(net));

    GameObject& next = engine.CreateGameObject("NextScene");
    next.SetActive(false);
    next.AddComponent<AdsIds_TQX>().remoteSettingsUrl = server.Url("/ads.json");
    next.SetActive(true);
    EXPECT_EQ(AdsIds_TQX::AdPriority0, 3);
    EXPECT_EQ(AdsIds_TQX::AdPriority1, 1);
    EXPECT_TRUE(AdsIds_TQX::CB_Promotion);
    EXPECT_FALSE(net.RemoteSettingsFetchPending());
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(RemoteOrderFetchTest, NoAddressOrNoNetworkAsksNoServer) {
    GameObject& holder = engine.CreateGameObject("Holder");
    holder.SetActive(false);
    holder.AddComponent<AdsIds_TQX>();
    holder.SetActive(true);
    NetSteering::ForceReachability(NetworkReachability::NotReachable);
    GameObject& offline = engine.CreateGameObject("Offline");
    offline.SetActive(false);
    offline.AddComponent<AdsIds_TQX>().remoteSettingsUrl = server.Url("/ads.json");
    offline.SetActive(true);
    Frames(5);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace hc::testing
