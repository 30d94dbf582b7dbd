/*
 * Starts a helper process to show a web address and keeps its pid until the process is collected.
 * Open first reaps ended children, then vets the address, looks for a desktop and spawns. A true
 * result only means the process started; a failure of the helper itself shows up later, as a
 * warning from ReapChildren. The pid list is one unlocked static, so these calls belong on one
 * thread.
 */
#include "platform/net/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/WebAddress.h"

extern char** environ;

namespace hc {

namespace {

constexpr const char* kOpener = "xdg-open";

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

bool HasDesktop() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as not set.
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

std::string_view UrlOpener::Refusal(std::string_view url) {
    if (url.empty()) return "no address";
    if (url.front() == '-') return "an address may not start with '-'";
    if (url.size() > kMaxLength) return "address too long";
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below;
        // unsigned, UTF-8 text passes it.
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7f) return "address holds spaces or control characters";
    }
    if (!WebAddress::IsHttp(url)) return "only http and https addresses are opened";
    return {};
}

bool UrlOpener::Open(std::string_view url) {
    ReapChildren();
    if (std::string_view why = Refusal(url); !why.empty()) {
        Log::Warning("not opening a web address: ", why);
        return false;
    }
    // Built only after the address was accepted, so control characters from a refused one do not
    // reach the log.
    const std::string forLog = WebAddress::ForLog(url);
    if (!HasDesktop()) {
        Log::Warning("no desktop to open ", forLog, " on");
        return false;
    }
    // argv needs writable, null-terminated strings, and a string_view promises neither.
    std::string target(url);
    std::string program(kOpener);
    char* argv[] = {program.data(), target.data(), nullptr};
    // The browser helper gets no input and keeps its chatter off the game's standard output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        Log::Warning("could not start ", kOpener, " for ", forLog, ": ", std::strerror(rc));
        return false;
    }
    Children().push_back(pid);
    Log::Info("opening ", forLog);
    return true;
}

void UrlOpener::ReapChildren() {
    auto& children = Children();
    for (auto it = children.begin(); it != children.end();) {
        int status = 0;
        // Waits for this pid only; waiting for any child would also collect processes started
        // elsewhere in the program.
        const pid_t r = waitpid(*it, &status, WNOHANG);
        // Zero means still running, and an interrupted call is tried again on the next pass. Other
        // errors fall through to the erase, so an entry that cannot be waited for does not linger.
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        if (r > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            Log::Warning(kOpener, " could not open the web address (exit code ", WEXITSTATUS(status), ")");
        } else if (r > 0 && WIFSIGNALED(status)) {
            Log::Warning(kOpener, " ended by signal ", WTERMSIG(status));
        }
        it = children.erase(it);
    }
}

int UrlOpener::RunningChildren() {
    return static_cast<int>(Children().size());
}

}  // namespace hc
