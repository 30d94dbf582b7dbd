/*
 * Checks that a coroutine waiting on a web request resumes when the request is done, whether it
 * succeeded or not. IconLoader starts the request from Start, waits with WaitUntil and then loads
 * the picture into its texture. The tests spawn a loader, run frames until it has finished and
 * compare the icon's width: 1 is still the placeholder, 2 is the served image.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/net/NetworkService.h"
#include "platform/net/WebRequest.h"
#include "platform/net/support/TestHttpServer.h"
#include "platform/net/support/TestImages.h"
#include "platform/render/Texture.h"

namespace hc::test {
namespace {

using namespace std::chrono_literals;

// Loads an icon the way the game's panels do: a placeholder, a request, a wait, the picture.
class IconLoader : public Component {
  public:
    std::string url;
    std::shared_ptr<Texture> icon = Texture::Create(1, 1);
    bool finished = false;
    std::string error;

    void Start() override { StartCoroutine(Load()); }

  private:
    Task Load() {
        auto www = WebRequest::GetTexture(url);
        // The lambda holds www by reference. That works because www is a local of the coroutine
        // and stays alive while it is suspended.
        co_await WaitUntil([&www] { return www->isDone(); });
        // Called after a failed request as well; the placeholder then has to stay as it is.
        www->LoadImageIntoTexture(*icon);
        error = www->error();
        // Set last, because the frame loop stops as soon as it sees this flag and the tests read
        // error right after.
        finished = true;
    }
};

class SequenceWaitTest : public testing::Test {
  protected:
    SequenceWaitTest() { engine.AddService<NetworkService>(); }

    IconLoader& Spawn(const std::string& url) {
        auto& loader = engine.CreateGameObject("icon").AddComponent<IconLoader>();
        // Has to be set before the first frame, since Start reads it to build the request.
        loader.url = url;
        return loader;
    }
    // Frames until the loader is done; real time passes between them, as the worker needs.
    int FramesUntilFinished(const IconLoader& loader) {
        int frames = 0;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!loader.finished && std::chrono::steady_clock::now() < deadline) {
            engine.RunFrame(1.0f / 60);
            ++frames;
            std::this_thread::sleep_for(1ms);
        }
        // Also reached when the five seconds run out, so the caller must check that the loader
        // finished.
        return frames;
    }

    TestHttpServer server;
    // Declared after the server and so destroyed before it: the network service is gone by the
    // time the server shuts down.
    Engine engine;
};

TEST_F(SequenceWaitTest, SequenceResumesOnceTheImageArrived) {
    server.Add("/icon.png", {200, {}, AsText(kPng2x2), 0ms});
    IconLoader& loader = Spawn(server.Url("/icon.png"));
    FramesUntilFinished(loader);
    ASSERT_TRUE(loader.finished);
    EXPECT_EQ(loader.error, "");
    EXPECT_EQ(loader.icon->width(), 2);
}

TEST_F(SequenceWaitTest, NoUrlEndsTheWaitInTheNextFrameAndKeepsThePlaceholder) {
    IconLoader& loader = Spawn("");
    EXPECT_EQ(FramesUntilFinished(loader), 2);  // the start frame, then the first check
    EXPECT_NE(loader.error, "");
    EXPECT_EQ(loader.icon->width(), 1);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace hc::test
