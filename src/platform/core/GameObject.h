#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Callbacks.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectLabel.h"
#include "platform/core/Transform.h"

namespace hc {

class Engine;
struct SceneInfo;

class GameObject final : public Object {
public:
    // Assignable like strings; finds by name and tag follow at once.
    ObjectLabel name{*this, false, ""};
    ObjectLabel tag{*this, true, "Untagged"};
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Switching on runs the creation and enable steps of its components before returning.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Kept across scene loads: marked so itself, or part of a tree whose root is.
    bool IsPersistent() const;
    std::uint64_t CreationIndex() const { return creationIndex_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), CallbackMaskOf<T>(), ComponentTypeId<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* t = ComponentCast<T>(c.get(), c->TypeId()); t && !c->IsDestroying()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (T* t = ComponentCast<T>(c.get(), c->TypeId()); t && !c->IsDestroying()) out.push_back(t);
        }
        return out;
    }
    // Depth first, self first, children in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->Parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Lookups over active objects, in creation order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class ObjectLabel;
    explicit GameObject(Engine& engine) : engine_(&engine), transform_(*this) {}

    void Attach(std::unique_ptr<Component> component, std::uint32_t mask, int typeId);
    void Relabeled(bool isTag, const std::string& from);
    void OnParentChanged();
    // What the active flag in the hierarchy should be now, from this object and its parents.
    bool HierarchyActive() const;
    void RefreshHierarchyActive();
    // Sets the flag and its copy in every component.
    void SetActiveInHierarchy(bool active);
    // Creation and enable steps of every component not yet through them; stops if the object goes inactive.
    void ActivateComponents();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.Children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Engine* engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t creationIndex_ = 0;
    size_t slot_ = 0;  // place in the engine's object list
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the building of its copy or scene ends
    bool persistent_ = false;
    bool built_ = false;  // false while its template or scene is still being built
    bool indexed_ = false;  // in the engine's name and tag index
};

}  // namespace hc
