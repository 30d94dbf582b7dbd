// The alarm scan around the player: who hears a shot, a vehicle being taken or a pedestrian run
// over, and which alarm flags the scan clears.
#include <gtest/gtest.h>

#include "PopulationFixture.h"
#include "ai/NearObjectController.h"
#include "core/GlobalConstant.h"
#include "platform/physics/SphereCollider.h"

namespace hc::testing {
namespace {

// Puts a scan component on a player object, stands characters at chosen distances, raises the
// global alarm flags and checks who starts hunting and which flags survive. The flags are shared
// state, so each test sets them, runs frames for the scan to act, then reads them back beside the
// characters' isAttack.
class AlarmScanTest : public PopulationFixture {
  protected:
    AlarmScanTest() {
        GameObject& player = engine.CreateGameObject("Player");
        scan = &player.AddComponent<NearObjectController>();
        // The player's own transform is the centre of the scan, and no test moves it.
        scan->areaCenterPoint = &player.transform();
    }
    NearObjectController* scan = nullptr;
};

TEST_F(AlarmScanTest, AShotSendsEveryEnabledCharacterInRangeHuntingOnce) {
    AICharacterControl& a = AddPerson(CharacterAction::PoliceMan, {5, 0, 0}, "a");
    AICharacterControl& b = AddPerson(CharacterAction::PoliceMan, {-12, 0, 20}, "b");
    AICharacterControl& c = AddPerson(CharacterAction::Shooter, {0, 0, -29}, "c");
    AICharacterControl& off = AddPerson(CharacterAction::PoliceMan, {3, 0, 3}, "disabled");
    // The distances pin the range: b at about 23.3 and c at 29 must hear the shot, this one at 32
    // must not.
    AICharacterControl& far = AddPerson(CharacterAction::PoliceMan, {0, 0, 32}, "far");
    // A second collider on the same character: still one entry.
    a.gameObject().AddComponent<SphereCollider>().isTrigger = true;
    off.SetEnabled(false);
    Frames(2);
    // a, b, c and the disabled officer: being disabled does not keep a character off the list,
    // only from reacting.
    EXPECT_EQ(scan->nearObjects.size(), 4u);

    GlobalConstant::runOnFire = true;
    Frames(1);
    for (AICharacterControl* heard : {&a, &b, &c}) EXPECT_TRUE(heard->isAttack) << heard->gameObject().name;
    EXPECT_FALSE(off.isAttack);
    EXPECT_FALSE(far.isAttack);
    EXPECT_FALSE(GlobalConstant::runOnFire);
    // Those who heard the shot leave the list, four less three.
    ASSERT_EQ(scan->nearObjects.size(), 1u);  // the disabled one is left over
    EXPECT_EQ(scan->nearObjects.front().Get(), &off);
}

TEST_F(AlarmScanTest, WhichFlagsTheScanClears) {
    struct Case {
        const char* name;
        bool runOnFire, humanFireOnCar, policeManActive;
        bool hunts;
        bool runOnFireAfter, humanFireOnCarAfter, policeManActiveAfter;
    };
    const Case cases[] = {
        {"shot", true, false, false, true, false, false, false},
        {"taking a vehicle", false, true, false, true, false, true, false},
        {"run over", false, false, true, true, false, false, false},
        {"nothing", false, false, false, false, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AICharacterControl& officer = AddPerson(CharacterAction::PoliceMan, {4, 0, 0}, k.name);
        // The officer gets a frame in the world before the alarm goes up.
        Frames(1);
        GlobalConstant::runOnFire = k.runOnFire;
        GlobalConstant::isHumanFireOnCar = k.humanFireOnCar;
        GlobalConstant::policeManActive = k.policeManActive;
        Frames(1);
        EXPECT_EQ(officer.isAttack, k.hunts);
        EXPECT_EQ(GlobalConstant::runOnFire, k.runOnFireAfter);
        EXPECT_EQ(GlobalConstant::isHumanFireOnCar, k.humanFireOnCarAfter);
        EXPECT_EQ(GlobalConstant::policeManActive, k.policeManActiveAfter);
        // The scan leaves this flag up, so it is lowered by hand; otherwise the "run over" case
        // would fail its check that it is false.
        GlobalConstant::isHumanFireOnCar = false;
        // Each case needs an officer who is not hunting yet, so the last one goes, with a frame to
        // take effect.
        engine.Destroy(officer.gameObject());
        Frames(1);
    }
}

TEST_F(AlarmScanTest, WithNobodyInRangeTheAlarmStaysUp) {
    // At 40 the officer is out of range, and an alarm that reaches nobody is not used up, even
    // over three frames.
    AddPerson(CharacterAction::PoliceMan, {0, 0, 40});
    GlobalConstant::runOnFire = true;
    GlobalConstant::policeManActive = true;
    Frames(3);
    EXPECT_TRUE(scan->nearObjects.empty());
    EXPECT_TRUE(GlobalConstant::runOnFire);
    EXPECT_TRUE(GlobalConstant::policeManActive);
}

// The same kind of gangster does hunt after a shot; here only policeManActive is up, and it moves
// the officer alone.
TEST_F(AlarmScanTest, APedestrianRunOverSendsPoliceButNotArmedCiviliansHunting) {
    AICharacterControl& officer = AddPerson(CharacterAction::PoliceMan, {4, 0, 0}, "officer");
    AICharacterControl& gangster = AddPerson(CharacterAction::Shooter, {-4, 0, 0}, "gangster");
    Frames(1);
    GlobalConstant::policeManActive = true;
    Frames(1);
    EXPECT_TRUE(officer.isAttack);
    EXPECT_FALSE(gangster.isAttack);
}

}  // namespace
}  // namespace hc::testing
