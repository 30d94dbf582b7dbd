/*
 * Keeps a scene object's active state, components and labels in step with its parents and the
 * engine. A change to the active flag or the parent leads to RefreshHierarchyActive, which
 * recomputes the effective flag, copies it into the components, has the engine activate or
 * deactivate them, and then descends to the children. Until built_ is set, changes are only
 * recorded and no component is activated. Label changes go on to the engine once the object is
 * indexed.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace hc {

ObjectLabel& ObjectLabel::operator=(std::string value) {
    if (value == value_) return *this;
    // The old text is kept because the index needs it to find the group the object is leaving.
    std::string from = std::exchange(value_, std::move(value));
    owner_->Relabeled(isTag_, from);
    return *this;
}

void GameObject::Relabeled(bool isTag, const std::string& from) {
    if (indexed_) engine_->Relabel(*this, isTag, from);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t mask, int typeId) {
    Component& c = *component;
    c.owner_ = this;
    // Set here because SetActiveInHierarchy reaches only components already in the list.
    c.activeAndEnabled_ = c.enabled_ && activeInHierarchy_;
    c.callbackMask_ = mask;
    c.typeId_ = typeId;
    components_.push_back(std::move(component));
    engine_->Register(c);
    if (built_ && activeInHierarchy_) engine_->ActivateComponent(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (built_) RefreshHierarchyActive();
}

void GameObject::OnParentChanged() {
    if (built_) RefreshHierarchyActive();
}

bool GameObject::IsPersistent() const {
    const Transform* root = &transform_;
    while (root->Parent()) root = root->Parent();
    // Only the root's flag counts; an object without a parent is its own root.
    return root->gameObject().persistent_;
}

bool GameObject::HierarchyActive() const {
    bool active = activeSelf_ && built_;
    // Reads each ancestor's own flags, not its cached activeInHierarchy_, so the result holds even
    // before the ancestors are refreshed.
    for (Transform* p = transform_.Parent(); p && active; p = p->Parent()) {
        active = p->gameObject().activeSelf_ && p->gameObject().built_;
    }
    return active;
}

void GameObject::SetActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    for (const auto& c : components_) c->activeAndEnabled_ = active && c->enabled_;
}

void GameObject::ActivateComponents() {
    // By index: a creation step may add components to this object.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& c = *components_[i];
        if (!c.IsDestroying()) engine_->ActivateComponent(c);
    }
}

void GameObject::RefreshHierarchyActive() {
    const bool active = HierarchyActive();
    if (active != activeInHierarchy_ && !IsDestroying()) {
        // All components get the new flag before the first step runs, so a step that asks a
        // sibling sees the new state.
        SetActiveInHierarchy(active);
        // Iterate by index: a creation step may add components to this object.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.IsDestroying()) continue;
            if (activeInHierarchy_) {
                engine_->ActivateComponent(c);
            } else {
                engine_->DeactivateComponent(c);
            }
            // An object that switched itself off (or on) inside a creation step stops here.
            if (activeInHierarchy_ != active) return;
        }
    }
    // Children copy the vector: their steps may reparent objects.
    std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) child->gameObject().RefreshHierarchyActive();
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Current().Find(name); }

GameObject* GameObject::FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::Current().FindGameObjectsWithTag(tag);
}

}  // namespace hc
