#pragma once
// Scene objects by name and by tag, each group in creation order, kept current as objects are
// created, renamed, retagged and destroyed. A find looks only at the objects of its group and
// skips those that are inactive or on their way out.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hc {

class GameObject;

class ObjectIndex {
public:
    void Add(GameObject& object);
    void Remove(GameObject& object);
    void Relabel(GameObject& object, bool isTag, const std::string& from, const std::string& to);

    GameObject* First(bool byTag, std::string_view label) const;
    std::vector<GameObject*> All(bool byTag, std::string_view label) const;

private:
    struct ByCreation {
        bool operator()(const GameObject* a, const GameObject* b) const;
    };
    using Group = std::set<GameObject*, ByCreation>;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Groups = std::unordered_map<std::string, Group, Hash, std::equal_to<>>;

    static void Insert(Groups& groups, const std::string& label, GameObject& object);
    static void Erase(Groups& groups, const std::string& label, GameObject& object);
    const Group* Find(bool byTag, std::string_view label) const;

    Groups byName_;
    Groups byTag_;
};

}  // namespace hc
