#pragma once
// Base of everything a weak handle can point at: scene objects and components.
#include <memory>

namespace hc {

class Object;

// Shared by an object and every handle to it; cleared when the object is removed.
struct LifeToken {
    Object* object = nullptr;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { token_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    // True from the moment destruction was requested (the object is still readable until removal).
    bool IsDestroying() const { return destroying_; }

protected:
    void MarkDestroying() { destroying_ = true; }
    // Whether a component's frame callbacks may run now (kept by Component). Declared first so it
    // sits next to the vtable pointer: the frame loop's test reads the cache line its virtual call
    // reads anyway.
    bool runnable_ = false;
    // A component's enabled flag and its object's active-in-hierarchy flag, kept by GameObject and
    // Component as either changes, so asking costs no visit to the object.
    bool activeAndEnabled_ = false;

private:
    bool destroying_ = false;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace hc
