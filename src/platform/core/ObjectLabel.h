/*
 * Wraps a string so that each change of text is reported to the object that owns it. All
 * assignment forms end in the std::string overload, which stores the new text and then notifies
 * the owner; assigning equal text does nothing. Reading goes straight to the stored string through
 * conversions, comparisons and a few forwarded string methods.
 */
#pragma once
// A scene object's name or tag: reads like a string; assigning one keeps the engine's lookup
// index by name or tag current, so finds never walk every object.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace hc {

class GameObject;

class ObjectLabel {
public:
    ObjectLabel& operator=(std::string value);
    // The pointer must not be null, as a std::string is built from it.
    ObjectLabel& operator=(const char* value) { return *this = std::string(value); }
    ObjectLabel& operator=(std::string_view value) { return *this = std::string(value); }
    // Copies only the text; this label keeps its own owner and its role as name or tag.
    ObjectLabel& operator=(const ObjectLabel& other) { return *this = other.value_; }
    // A copy would carry the same owner pointer, and assigning to it would report a change the
    // owner's real label never had.
    ObjectLabel(const ObjectLabel&) = delete;

    const std::string& str() const { return value_; }
    // The reference shows later assignments too; copy the string to keep the old text.
    operator const std::string&() const { return value_; }  // NOLINT: reads as the string
    operator std::string_view() const { return value_; }    // NOLINT
    const char* c_str() const { return value_.c_str(); }
    bool empty() const { return value_.empty(); }
    std::size_t size() const { return value_.size(); }
    std::size_t find(std::string_view what, std::size_t from = 0) const { return value_.find(what, from); }
    bool starts_with(std::string_view prefix) const { return value_.starts_with(prefix); }
    bool ends_with(std::string_view suffix) const { return value_.ends_with(suffix); }
    // As with std::string, a start beyond the end throws std::out_of_range.
    std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
        return value_.substr(from, count);
    }

    friend bool operator==(const ObjectLabel& a, const ObjectLabel& b) { return a.value_ == b.value_; }
    friend bool operator==(const ObjectLabel& a, std::string_view b) { return a.value_ == b; }
    friend bool operator==(const ObjectLabel& a, const char* b) { return a.value_ == b; }
    friend bool operator==(const ObjectLabel& a, const std::string& b) { return a.value_ == b; }
    friend std::string operator+(const ObjectLabel& a, std::string_view b) { return a.value_ + std::string(b); }
    friend std::string operator+(std::string_view a, const ObjectLabel& b) { return std::string(a) + b.value_; }
    friend std::ostream& operator<<(std::ostream& out, const ObjectLabel& label) { return out << label.value_; }

private:
    friend class GameObject;
    // Only stores the owner, which is still being constructed at this point, so the initial text
    // is not reported as a change.
    ObjectLabel(GameObject& owner, bool isTag, std::string value)
        : owner_(&owner), isTag_(isTag), value_(std::move(value)) {}

    GameObject* owner_;
    bool isTag_;
    std::string value_;
};

}  // namespace hc
