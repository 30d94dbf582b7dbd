// Feeds whole save files through the store's open path: the look at the file, the schema check,
// moving a damaged file aside, reading every value, writing, committing and closing. Nothing may
// crash or hang, and what is committed to a save the store calls writable must be there when the
// file is opened again.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "hc-save-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) __builtin_trap();
        return fs::path(pattern);
    }();
    return folder;
}

void Empty(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hc::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    const std::string path = (folder / "prefs.db").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    hc::StoreOpenError error;
    auto store = hc::SqliteStore::Open(path, error);
    if (store != nullptr) {
        std::string deleted;
        for (const std::string& key : store->Keys()) {
            if (!store->Get(key) || !store->HasKey(key)) __builtin_trap();
            if (deleted.empty() && key != "coins") deleted = key;
        }
        store->SetInt("coins", 1234);
        store->SetString("name", std::string("\xff\0x", 3));
        if (!deleted.empty()) store->DeleteKey(deleted);
        if (store->GetInt("coins") != 1234 || (!deleted.empty() && store->HasKey(deleted))) __builtin_trap();
        const bool writable = store->Writable();
        if (store->Commit() != writable) __builtin_trap();
        store.reset();
        if (writable) {
            store = hc::SqliteStore::Open(path, error);
            if (store == nullptr || store->GetInt("coins") != 1234 ||
                store->GetString("name") != std::string("\xff\0x", 3) || (!deleted.empty() && store->HasKey(deleted)))
                __builtin_trap();
            store.reset();
        }
    }
    Empty(folder);
    return 0;
}
