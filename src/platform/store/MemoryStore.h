#pragma once
// A store that lives only as long as the process: tests, `--prefs :memory:`, the fallback when no
// file can be opened, and the values a save file holds while it is played.
#include <functional>
#include <map>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoredValue.h"

namespace hc {

class MemoryStore : public KeyValueStore {
  public:
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0) override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    std::optional<StoredValue> Get(std::string_view key) override;
    std::vector<std::string> Keys() override;

    // The value a key holds, or null; valid until the next write.
    const StoredValue* Find(std::string_view key) const;
    void Put(std::string_view key, StoredValue value);

  private:
    std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace hc
