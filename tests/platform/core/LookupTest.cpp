/*
 * Checks the engine's lookups by name, tag and component type, first against fixed expectations
 * and then against a plain reference. Three tests build small trees and assert which objects and
 * components are found, and in what order, as objects are switched off, given new components or
 * destroyed. The last test puts one set of objects through a chain of changes and, after each,
 * compares the engine's answers with a walk over the same objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace hc::test {
namespace {

using testing::ElementsAre;

class LookupTest : public EngineFixture {};

// Carries no behaviour, so only its presence counts. The two derived types let a lookup by the
// base type be checked against objects that hold a subclass.
class Marker : public Component {};
class RedMarker : public Marker {};
class BlueMarker : public Marker {};

TEST_F(LookupTest, NameAndTagLookupsSeeActiveObjectsInCreationOrder) {
    // The oldest match by both name and tag, so a lookup that ignored activity would return it
    // first.
    GameObject& hidden = engine.CreateGameObject("Player");
    hidden.tag = "Player";
    hidden.SetActive(false);
    GameObject& off = engine.CreateGameObject("offParent");
    off.SetActive(false);
    // Its own switch stays on; only the parent keeps it out of the lookups until that parent is
    // switched on.
    GameObject& underOff = engine.CreateGameObject("Player", &off.transform());
    underOff.tag = "Player";
    GameObject& first = engine.CreateGameObject("Player");
    first.tag = "Player";
    GameObject& second = engine.CreateGameObject("Other");
    second.tag = "Player";
    // Reparenting does not change the creation order the lookups follow.
    first.transform().SetParent(&second.transform());

    EXPECT_EQ(GameObject::Find("Player"), &first);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &first);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Player"), ElementsAre(&first, &second));
    EXPECT_EQ(GameObject::FindWithTag("player"), nullptr);  // tags compare exactly
    EXPECT_EQ(GameObject::Find("offParent"), nullptr);

    first.SetActive(false);  // a player switched off is no longer found
    EXPECT_EQ(GameObject::FindWithTag("Player"), &second);
    // Brings underOff into view. It was created before second, so it comes first in the list
    // although it became active later.
    off.SetActive(true);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Player"), ElementsAre(&underOff, &second));
    // No frame runs after this call, so an object must drop out of the lookups as soon as its
    // destruction is requested.
    engine.Destroy(second);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Player"), ElementsAre(&underOff));
}

TEST_F(LookupTest, TypeLookupsSeeActiveObjectsInCreationOrder) {
    GameObject& off = engine.CreateGameObject("off");
    off.SetActive(false);
    off.AddComponent<Marker>();
    GameObject& a = engine.CreateGameObject("a");
    Marker& ma = a.AddComponent<Marker>();
    // Two components of one type on one object are both listed, in the order they were added.
    Marker& ma2 = a.AddComponent<Marker>();
    GameObject& b = engine.CreateGameObject("b");
    Marker& mb = b.AddComponent<Marker>();
    mb.SetEnabled(false);  // disabled components still count; only the object's activity matters

    EXPECT_EQ(engine.FindObjectOfType<Marker>(), &ma);
    EXPECT_THAT(engine.FindObjectsOfType<Marker>(), ElementsAre(&ma, &ma2, &mb));
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), nullptr);
    // Takes out both of a's markers at once, which leaves the disabled mb as the first match.
    a.SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), &mb);
}

TEST_F(LookupTest, ComponentLookupsOnSelfChildrenAndParents) {
    GameObject& root = engine.CreateGameObject("root");
    GameObject& left = engine.CreateGameObject("left", &root.transform());
    GameObject& leftLeaf = engine.CreateGameObject("leftLeaf", &left.transform());
    GameObject& right = engine.CreateGameObject("right", &root.transform());
    // This marker lies two levels below root and the right one only one level, so a breadth-first
    // search would return inRight first and fail.
    Marker& inLeaf = leftLeaf.AddComponent<Marker>();
    Marker& inRight = right.AddComponent<Marker>();

    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    // Depth first, children in order.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &inLeaf);
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(), ElementsAre(&inLeaf, &inRight));
    EXPECT_EQ(leftLeaf.GetComponentInParent<Marker>(), &inLeaf);  // self first
    EXPECT_EQ(root.transform().Find("right"), &right.transform());
    EXPECT_EQ(leftLeaf.transform().Root().gameObject().name, "root");
    EXPECT_EQ(root.transform().GetChild(0), &left.transform());
    // Root has two children, at 0 and 1, so 2 is the first index past the end and gives null.
    EXPECT_EQ(root.transform().GetChild(2), nullptr);

    Marker& inRoot = root.AddComponent<Marker>();
    // left has no marker of its own, so the search climbs to its parent.
    EXPECT_EQ(left.GetComponentInParent<Marker>(), &inRoot);
    left.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &inRoot);
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(), ElementsAre(&inRoot, &inRight));
    // Passing true takes in inactive objects too, and inLeaf returns to its depth-first place
    // between the other two.
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(true), ElementsAre(&inRoot, &inLeaf, &inRight));
}

// What a walk over every object in creation order finds: the lookups' meaning, without an index.
class Walk {
public:
    // Call this in the order the objects are created: the walk has no other knowledge of creation
    // order.
    void Add(GameObject& object) { objects_.emplace_back(object); }
    std::vector<GameObject*> Live() const {
        std::vector<GameObject*> out;
        for (const Ref<GameObject>& o : objects_) {
            // The reference is tested before use because entries stay in the list after their
            // objects are destroyed. The other two checks drop objects that are off, themselves or
            // through a parent, and those already due for destruction.
            if (o && o->ActiveInHierarchy() && !o->IsDestroying()) out.push_back(o.Get());
        }
        return out;
    }
    GameObject* First(bool byTag, const std::string& label) const {
        auto all = All(byTag, label);
        return all.empty() ? nullptr : all.front();
    }
    std::vector<GameObject*> All(bool byTag, const std::string& label) const {
        std::vector<GameObject*> out;
        for (GameObject* o : Live()) {
            if ((byTag ? o->tag : o->name) == label) out.push_back(o);
        }
        return out;
    }
    template <class T>
    std::vector<T*> OfType() const {
        std::vector<T*> out;
        for (GameObject* o : Live()) {
            // Components of one object stay together, so the result is ordered by object first and
            // by the object's own component order second.
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

private:
    std::vector<Ref<GameObject>> objects_;
};

TEST_F(LookupTest, IndexedLookupsFindWhatAWalkOverEveryObjectFinds) {
    Walk walk;
    // Objects for this test must be made here, since one created directly on the engine would be
    // missing from the walk and the comparison would fail.
    auto make = [&](const char* name, const char* tag, GameObject* parent = nullptr) -> GameObject& {
        GameObject& o = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        o.tag = tag;
        walk.Add(o);
        return o;
    };
    GameObject& car = make("Car", "Vehicle");
    GameObject& driver = make("Driver", "Player", &car);
    GameObject& cop = make("Cop", "Police");
    GameObject& cop2 = make("Cop", "Police");
    GameObject& crate = make("Crate", "Untagged");
    // Markers are added in the order car, cop2, cop, driver, unlike the objects' creation order
    // car, driver, cop, cop2, so an index that kept the order of adding would be caught.
    car.AddComponent<RedMarker>();
    cop2.AddComponent<BlueMarker>();
    cop.AddComponent<RedMarker>();
    driver.AddComponent<BlueMarker>();

    // The steps build on each other, so their order matters. For example, driver becomes "Cop"
    // while its parent is off, when cop2 is the match; once the parent is on again, driver is the
    // older match and must win.
    const struct {
        const char* step;
        std::function<void()> apply;
    } steps[] = {
        {"as built", [] {}},
        {"renamed", [&] { cop.name = "Sergeant"; }},
        {"renamed to an older object's name", [&] { crate.name = "Car"; }},
        {"retagged", [&] { cop2.tag = "Player"; }},
        {"retagged back and forth", [&] {
             // The tag ends as it began, so driver must still be listed once, ahead of cop2, which
             // took the same tag one step earlier.
             driver.tag = "Police";
             driver.tag = "Player";
         }},
        {"parent switched off", [&] { car.SetActive(false); }},
        {"renamed while off", [&] { driver.name = "Cop"; }},
        {"parent switched on", [&] { car.SetActive(true); }},
        {"a marker added to the oldest object", [&] { car.AddComponent<BlueMarker>(); }},
        {"a marker destroyed", [&] {
             engine.Destroy(*cop.GetComponent<RedMarker>());
             Frames(1);
         }},
        {"an object destroyed, its name and tag still asked for", [&] {
             engine.Destroy(cop2);
             Frames(1);
         }},
        {"a parent destroyed with its child", [&] {
             // This also ends driver, the child of car, so later steps must not use either
             // reference.
             engine.Destroy(car);
             Frames(1);
         }},
        {"a new object takes an old name", [&] { make("Cop", "Police").AddComponent<RedMarker>(); }},
    };
    // "Nobody" and "MainCamera" belong to no object, which covers lookups that find nothing.
    const char* names[] = {"Car", "Driver", "Cop", "Sergeant", "Crate", "Nobody"};
    const char* tags[] = {"Vehicle", "Player", "Police", "Untagged", "MainCamera"};
    for (const auto& s : steps) {
        s.apply();
        for (const char* n : names) {
            EXPECT_EQ(GameObject::Find(n), walk.First(false, n)) << s.step << ", name " << n;
        }
        for (const char* t : tags) {
            EXPECT_EQ(GameObject::FindWithTag(t), walk.First(true, t)) << s.step << ", tag " << t;
            // Comparing whole vectors checks the order and any duplicates as well as the members.
            EXPECT_EQ(GameObject::FindGameObjectsWithTag(t), walk.All(true, t)) << s.step << ", tag " << t;
        }
        EXPECT_EQ(engine.FindObjectsOfType<Marker>(), walk.OfType<Marker>()) << s.step;
        EXPECT_EQ(engine.FindObjectsOfType<BlueMarker>(), walk.OfType<BlueMarker>()) << s.step;
        const auto markers = walk.OfType<Marker>();
        EXPECT_EQ(engine.FindObjectOfType<Marker>(), markers.empty() ? nullptr : markers.front()) << s.step;
    }
}

}  // namespace
}  // namespace hc::test
