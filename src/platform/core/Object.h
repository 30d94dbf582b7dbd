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

private:
    std::shared_ptr<LifeToken> token_;
    bool destroying_ = false;
};

}  // namespace hc
