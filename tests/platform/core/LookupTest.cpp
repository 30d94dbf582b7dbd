#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace hc::test {
namespace {

using testing::ElementsAre;

class LookupTest : public EngineFixture {};

class Marker : public Component {};

TEST_F(LookupTest, NameAndTagLookupsSeeActiveObjectsInCreationOrder) {
    GameObject& hidden = engine.CreateGameObject("Player");
    hidden.tag = "Player";
    hidden.SetActive(false);
    GameObject& off = engine.CreateGameObject("offParent");
    off.SetActive(false);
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
    off.SetActive(true);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Player"), ElementsAre(&underOff, &second));
    engine.Destroy(second);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Player"), ElementsAre(&underOff));
}

TEST_F(LookupTest, TypeLookupsSeeActiveObjectsInCreationOrder) {
    GameObject& off = engine.CreateGameObject("off");
    off.SetActive(false);
    off.AddComponent<Marker>();
    GameObject& a = engine.CreateGameObject("a");
    Marker& ma = a.AddComponent<Marker>();
    Marker& ma2 = a.AddComponent<Marker>();
    GameObject& b = engine.CreateGameObject("b");
    Marker& mb = b.AddComponent<Marker>();
    mb.SetEnabled(false);  // disabled components still count; only the object's activity matters

    EXPECT_EQ(engine.FindObjectOfType<Marker>(), &ma);
    EXPECT_THAT(engine.FindObjectsOfType<Marker>(), ElementsAre(&ma, &ma2, &mb));
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), nullptr);
    a.SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), &mb);
}

TEST_F(LookupTest, ComponentLookupsOnSelfChildrenAndParents) {
    GameObject& root = engine.CreateGameObject("root");
    GameObject& left = engine.CreateGameObject("left", &root.transform());
    GameObject& leftLeaf = engine.CreateGameObject("leftLeaf", &left.transform());
    GameObject& right = engine.CreateGameObject("right", &root.transform());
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
    EXPECT_EQ(root.transform().GetChild(2), nullptr);

    Marker& inRoot = root.AddComponent<Marker>();
    EXPECT_EQ(left.GetComponentInParent<Marker>(), &inRoot);
    left.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &inRoot);
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(), ElementsAre(&inRoot, &inRight));
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(true), ElementsAre(&inRoot, &inLeaf, &inRight));
}

}  // namespace
}  // namespace hc::test
