/*
 * The callbacks funnel into Write, which appends to a vector the test owns, so several listeners
 * can share one list and their lines stand in the order the callbacks ran. A collision-enter also
 * overwrites the stored speed and body, which therefore describe the latest hit.
 */
#pragma once
// Test helper: writes every contact callback it gets into a shared list as "<who> <what> <other>".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace hc::test {

class ContactLog : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    // A length is never negative, so -1 means no collision-enter has arrived yet.
    float lastRelativeSpeed = -1;
    Rigidbody* lastOtherBody = nullptr;

    void OnTriggerEnter(Collider& other) override { Write("trigger-enter", other); }
    void OnTriggerStay(Collider& other) override { Write("trigger-stay", other); }
    void OnTriggerExit(Collider& other) override { Write("trigger-exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        lastRelativeSpeed = glm::length(c.relativeVelocity);
        lastOtherBody = c.rigidbody;
        Write("collision-enter", *c.collider);
    }
    void OnCollisionStay(const Collision& c) override { Write("collision-stay", *c.collider); }

  private:
    void Write(const char* what, Collider& other) {
        // Without a list the text is dropped, but the enter fields are still updated.
        if (log) log->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
    }
};

}  // namespace hc::test
