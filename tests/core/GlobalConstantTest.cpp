/*
 * Pins down the table that gives access to the `GlobalConstant` fields by name. One test compares
 * the whole table with a written-out list of initial values; the other writes through the table
 * and reads the real fields back. Both begin with a reset, because the fields are global and keep
 * what earlier tests left in them.
 */
#include "core/GlobalConstant.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "core/GlobalConstantFields.h"

namespace hc {
namespace {

TEST(GlobalConstantTest, EveryFieldIsKnownByNameWithItsInitialValue) {
    ResetGlobalConstants();
    using V = std::variant<bool, int, float>;
    // The variant compares type as well as value: an int 0 for `CurrrentGun` would not equal the
    // float 0 of `playerStamina`. Literals must therefore carry the field's own type.
    const std::map<std::string, V> initial = {
        {"isAttack", false},          {"shootPos", false},        {"firtFireTime", 0.8f},
        {"playerHealth", 100.0f},     {"enemyHealth", 100.0f},    {"HpDecRatioPlayer", 2.0f},
        {"HpDecRatioEnemy", 100.0f},  {"hitPower", 5.0f},         {"isGameOver", false},
        {"runOnFire", false},         {"isFightControlOn", true}, {"isShootControlOn", false},
        {"isRife", false},            {"isPistol", false},        {"CurrrentGun", 0},
        {"isSwitchButtonPress", false}, {"isReloadingTime", false}, {"isEnemyFight", false},
        {"isFastRunnig", false},      {"playerStamina", 0.0f},    {"isOnGunShopingPoint", false},
        {"isbuyItem", false},         {"ammoCount", 0},           {"isAmmoOut", false},
        {"isguide", false},           {"isChangeControllToFire", false}, {"isPause", false},
        {"isOnVehicle", false},       {"isHumanFireOnCar", false}, {"enemyOnFront", false},
        {"isFireing", false},         {"inCar", false},           {"isGunStor", false},
        {"watchVideo", 1},            {"policeManActive", false}, {"isOnBike", false},
        {"isDrivingMode", false},     {"isPowerShifting", false},
    };
    // A name listed twice would collapse in the map and make it smaller than 38. A new field has
    // to be added here and both counts raised.
    ASSERT_EQ(initial.size(), 38u);
    ASSERT_EQ(GlobalConstantFields().size(), 38u);
    for (const NamedField& field : GlobalConstantFields()) {
        SCOPED_TRACE(std::string(field.name));
        auto it = initial.find(std::string(field.name));
        ASSERT_NE(it, initial.end());
        // The table holds typed pointers, so this reads the live field. The explicit return type
        // `V` gives the visitor one result type for all pointer kinds.
        V actual = std::visit([](auto* p) -> V { return *p; }, field.value);
        EXPECT_EQ(actual, it->second);
    }
}

TEST(GlobalConstantTest, NamedFieldsWriteTheRealState) {
    ResetGlobalConstants();
    *std::get<int*>(FindGlobalConstantField("ammoCount")->value) = 5;
    *std::get<bool*>(FindGlobalConstantField("isGameOver")->value) = true;
    EXPECT_EQ(GlobalConstant::ammoCount, 5);
    EXPECT_TRUE(GlobalConstant::isGameOver);
    // An unknown name gives a null pointer, so callers must test the result before using it.
    EXPECT_EQ(FindGlobalConstantField("nope"), nullptr);
    ResetGlobalConstants();
    EXPECT_EQ(GlobalConstant::ammoCount, 0);
    EXPECT_FALSE(GlobalConstant::isGameOver);
}

}  // namespace
}  // namespace hc
