#pragma once
// Persistent preferences and progress (coins, settings) the game reads and writes by key.
//
// A key holds one value of one type: int, float or string. Writing a key replaces both its value
// and its type. Reading a key that holds a different type returns the given default, with one
// exception: GetFloat on an int key returns the int converted to float.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoredValue.h"

namespace hc {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // The value a key holds, with its type; nothing when the key is missing.
    virtual std::optional<StoredValue> Get(std::string_view key) = 0;
    // Every key, sorted by byte value.
    virtual std::vector<std::string> Keys() = 0;
    // Writes the changes made since the last commit to the store's file, as one transaction; true
    // when nothing is left unsaved. A store that keeps nothing on disk has nothing to write.
    virtual bool Commit() { return true; }
};

}  // namespace hc
