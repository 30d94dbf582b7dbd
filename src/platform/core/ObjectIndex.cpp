/*
 * Keeps two maps, from name and from tag to a set of objects sorted by creation index, and answers
 * finds from them. Inactive objects stay in their groups and are filtered out on reading, so
 * switching one on or off needs no index update.
 */
#include "platform/core/ObjectIndex.h"

#include "platform/core/GameObject.h"

namespace hc {

namespace {

bool Findable(const GameObject& o) { return o.ActiveInHierarchy() && !o.IsDestroying(); }

}  // namespace

bool ObjectIndex::ByCreation::operator()(const GameObject* a, const GameObject* b) const {
    // This is the set's sort key, so an object's creation index must not change while it is in a
    // group.
    return a->CreationIndex() < b->CreationIndex();
}

void ObjectIndex::Insert(Groups& groups, const std::string& label, GameObject& object) {
    auto it = groups.find(std::string_view(label));
    if (it == groups.end()) it = groups.emplace(label, Group{}).first;
    // The hint makes adding the newest object cheap; an older one still lands in its sorted place.
    it->second.emplace_hint(it->second.end(), &object);  // usually the newest
}

void ObjectIndex::Erase(Groups& groups, const std::string& label, GameObject& object) {
    auto it = groups.find(std::string_view(label));
    if (it == groups.end()) return;
    it->second.erase(&object);
    // Empty groups are dropped so that labels no longer in use do not pile up.
    if (it->second.empty()) groups.erase(it);
}

void ObjectIndex::Add(GameObject& object) {
    Insert(byName_, object.name, object);
    Insert(byTag_, object.tag, object);
}

void ObjectIndex::Remove(GameObject& object) {
    // Works only if the current label is the one the object is filed under, which Relabel
    // maintains.
    Erase(byName_, object.name, object);
    Erase(byTag_, object.tag, object);
}

void ObjectIndex::Relabel(GameObject& object, bool isTag, const std::string& from, const std::string& to) {
    Groups& groups = isTag ? byTag_ : byName_;
    // Uses the old text because the object's own label already holds the new one.
    Erase(groups, from, object);
    Insert(groups, to, object);
}

const ObjectIndex::Group* ObjectIndex::Find(bool byTag, std::string_view label) const {
    const Groups& groups = byTag ? byTag_ : byName_;
    auto it = groups.find(label);
    return it == groups.end() ? nullptr : &it->second;
}

GameObject* ObjectIndex::First(bool byTag, std::string_view label) const {
    if (const Group* group = Find(byTag, label)) {
        for (GameObject* o : *group) {
            if (Findable(*o)) return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> ObjectIndex::All(bool byTag, std::string_view label) const {
    std::vector<GameObject*> out;
    if (const Group* group = Find(byTag, label)) {
        for (GameObject* o : *group) {
            if (Findable(*o)) out.push_back(o);
        }
    }
    return out;
}

}  // namespace hc
