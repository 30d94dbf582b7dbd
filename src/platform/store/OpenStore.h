#pragma once
// Picks and opens the store the game runs with.
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace hc {

// Opens the preferences at `pathOrMemory`: ":memory:" gives a MemoryStore, anything else a
// SqliteStore at that path. Returns null with the reason in `refusal` when the path names
// something the game must not touch (see StoreOpenError); when no file can be had at all, an
// error is logged and the game runs on a MemoryStore.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& pathOrMemory, std::string& refusal);

// `$XDG_DATA_HOME/harbor-city/prefs.db`, else `$HOME/.local/share/harbor-city/prefs.db`, with the
// folder created. ":memory:" (and a warning) when neither variable is set.
std::string DefaultStorePath();

}  // namespace hc
