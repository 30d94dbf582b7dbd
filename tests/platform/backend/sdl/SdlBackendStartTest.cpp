// Without a display the windowed backend refuses to start and says why, so the app can fall
// back to the headless runner.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ScopedEnv.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace hc::test {
namespace {

TEST(SdlBackendStartTest, WithoutADisplayTheWindowedBackendSaysSo) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    std::string error;
    std::unique_ptr<Backend> backend = CreateSdlBackend(BackendOptions{}, &error);
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace hc::test
