/*
 * Implements the key-value store on a sorted in-memory map. Getters go through Find and setters
 * through Put, so lookup and replacement each have one implementation. Since each entry is a
 * StoredValue, the typed getters ask it for their type and fall back to the caller's default when
 * it has none to give.
 */
#include "platform/store/MemoryStore.h"

namespace hc {

// The pointer refers into the map itself, so erasing the key leaves it dangling and a Put to the
// same key changes what it shows.
const StoredValue* MemoryStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::Put(std::string_view key, StoredValue value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Assigning the whole StoredValue replaces the type along with the value; a std::string
        // key is built only for a new entry.
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) {
    const StoredValue* value = Find(key);
    return value != nullptr ? value->AsInt().value_or(defaultValue) : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, int value) {
    Put(key, StoredValue::OfInt(value));
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) {
    const StoredValue* value = Find(key);
    return value != nullptr ? value->AsFloat().value_or(defaultValue) : defaultValue;
}

void MemoryStore::SetFloat(std::string_view key, float value) {
    Put(key, StoredValue::OfFloat(value));
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) {
    const StoredValue* value = Find(key);
    // A missing key and a value that is not a string both end as null here, and so give the
    // default.
    const std::string* text = value != nullptr ? value->AsString() : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    Put(key, StoredValue::OfString(std::string(value)));
}

bool MemoryStore::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void MemoryStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::vector<std::string> MemoryStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The map iterates in key order, which yields the sorted list the interface promises.
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

std::optional<StoredValue> MemoryStore::Get(std::string_view key) {
    const StoredValue* value = Find(key);
    return value ? std::optional<StoredValue>(*value) : std::nullopt;
}

}  // namespace hc
