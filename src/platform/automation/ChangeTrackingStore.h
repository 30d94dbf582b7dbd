/*
 * Stands in front of another KeyValueStore: reads pass straight through, while writes and deletes
 * also put the key in a set that TakeChangedKeys hands over and empties.
 */
#pragma once
// Wraps the game's store and remembers which keys were written or deleted, for the trace.
#include <set>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace hc {

class ChangeTrackingStore final : public KeyValueStore {
public:
    explicit ChangeTrackingStore(KeyValueStore& inner) : inner_(inner) {}

    int GetInt(std::string_view key, int defaultValue) override { return inner_.GetInt(key, defaultValue); }
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue) override { return inner_.GetFloat(key, defaultValue); }
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return inner_.GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override { return inner_.HasKey(key); }
    void DeleteKey(std::string_view key) override;
    std::optional<StoredValue> Get(std::string_view key) override { return inner_.Get(key); }
    std::vector<std::string> Keys() override { return inner_.Keys(); }

    // Keys changed since the last call.
    std::set<std::string> TakeChangedKeys();

private:
    // Held by reference, not owned, so the wrapped store must outlive this one.
    KeyValueStore& inner_;
    // Names only, each once however often it changed; a write of the same value counts too, and a
    // deleted key looks the same as a written one until its value is read.
    std::set<std::string, std::less<>> changed_;
};

}  // namespace hc
