/*
 * Chooses the store for a session and works out where its file lives by default. OpenStore
 * separates two failures: a refused path returns null with a reason, while other open errors are
 * logged and replaced by a memory store. DefaultStorePath may return the same ":memory:" marker
 * that OpenStore recognises, so its result can be passed straight on.
 */
#include "platform/store/OpenStore.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace hc {

namespace {
constexpr const char* kMemoryPath = ":memory:";
}  // namespace

std::unique_ptr<KeyValueStore> OpenStore(const std::string& pathOrMemory, std::string& refusal) {
    if (pathOrMemory == kMemoryPath) return std::make_unique<MemoryStore>();
    StoreOpenError error;
    if (auto store = SqliteStore::Open(pathOrMemory, error)) return store;
    // Only this branch fills refusal, so the caller can tell a null result from the memory
    // fallback below.
    if (error.refused) {
        refusal = error.text;
        return nullptr;
    }
    Log::Error("prefs: ", error.text, "; preferences are kept in memory for this session");
    return std::make_unique<MemoryStore>();
}

std::string DefaultStorePath() {
    namespace fs = std::filesystem;
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Relative XDG paths are to be ignored.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else if (home != nullptr && *home != '\0') {
        base = fs::path(home) / ".local" / "share";
    } else {
        Log::Warning("prefs: neither XDG_DATA_HOME nor HOME is set; preferences will not be saved");
        return kMemoryPath;
    }
    const fs::path folder = base / "harbor-city";
    // With an error_code, a failure here does not throw; it is logged and the path is still
    // returned, leaving OpenStore to find out whether it can be opened.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Warning("prefs: cannot create ", folder.string(), ": ", ec.message());
    return (folder / "prefs.db").string();
}

}  // namespace hc
