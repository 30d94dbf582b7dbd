/*
 * Maps field names to typed pointers into GlobalConstant, so callers can look up, list or reset
 * the state at run time. The table drives everything: Capture walks it once at startup to copy the
 * values, and ResetGlobalConstants walks it again to write them back. Row order ties the copy to
 * the table, and the copy must stay defined after the table because both are set up in file order.
 */
#include "core/GlobalConstantFields.h"

#include <array>
#include <type_traits>

#include "core/GlobalConstant.h"

namespace hc {

namespace {
// The size must match the number of rows. An extra row does not compile, while a missing one
// leaves a default entry at the end that Capture would still visit. A new GlobalConstant field
// needs a row here to be found or reset.
const std::array<NamedField, 38> kFields{{
    {"isAttack", &GlobalConstant::isAttack},
    {"shootPos", &GlobalConstant::shootPos},
    {"firtFireTime", &GlobalConstant::firtFireTime},
    {"playerHealth", &GlobalConstant::playerHealth},
    {"enemyHealth", &GlobalConstant::enemyHealth},
    {"HpDecRatioPlayer", &GlobalConstant::HpDecRatioPlayer},
    {"HpDecRatioEnemy", &GlobalConstant::HpDecRatioEnemy},
    {"hitPower", &GlobalConstant::hitPower},
    {"isGameOver", &GlobalConstant::isGameOver},
    {"runOnFire", &GlobalConstant::runOnFire},
    {"isFightControlOn", &GlobalConstant::isFightControlOn},
    {"isShootControlOn", &GlobalConstant::isShootControlOn},
    {"isRife", &GlobalConstant::isRife},
    {"isPistol", &GlobalConstant::isPistol},
    {"CurrrentGun", &GlobalConstant::CurrrentGun},
    {"isSwitchButtonPress", &GlobalConstant::isSwitchButtonPress},
    {"isReloadingTime", &GlobalConstant::isReloadingTime},
    {"isEnemyFight", &GlobalConstant::isEnemyFight},
    {"isFastRunnig", &GlobalConstant::isFastRunnig},
    {"playerStamina", &GlobalConstant::playerStamina},
    {"isOnGunShopingPoint", &GlobalConstant::isOnGunShopingPoint},
    {"isbuyItem", &GlobalConstant::isbuyItem},
    {"ammoCount", &GlobalConstant::ammoCount},
    {"isAmmoOut", &GlobalConstant::isAmmoOut},
    {"isguide", &GlobalConstant::isguide},
    {"isChangeControllToFire", &GlobalConstant::isChangeControllToFire},
    {"isPause", &GlobalConstant::isPause},
    {"isOnVehicle", &GlobalConstant::isOnVehicle},
    {"isHumanFireOnCar", &GlobalConstant::isHumanFireOnCar},
    {"enemyOnFront", &GlobalConstant::enemyOnFront},
    {"isFireing", &GlobalConstant::isFireing},
    {"inCar", &GlobalConstant::inCar},
    {"isGunStor", &GlobalConstant::isGunStor},
    {"watchVideo", &GlobalConstant::watchVideo},
    {"policeManActive", &GlobalConstant::policeManActive},
    {"isOnBike", &GlobalConstant::isOnBike},
    {"isDrivingMode", &GlobalConstant::isDrivingMode},
    {"isPowerShifting", &GlobalConstant::isPowerShifting},
}};
}  // namespace

// The span views a static table, so it stays valid for the whole program.
std::span<const NamedField> GlobalConstantFields() { return kFields; }

// Exact, case-sensitive match by linear scan; null when no row has the name.
const NamedField* FindGlobalConstantField(std::string_view name) {
    for (const auto& field : kFields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

namespace {
using Snapshot = std::array<std::variant<bool, int, float>, kFields.size()>;

Snapshot Capture() {
    Snapshot snapshot;
    for (size_t i = 0; i < kFields.size(); ++i) {
        // The visitor gets a bool, int or float pointer, so the copy keeps the field's own type:
        // ammoCount is stored as an int.
        std::visit([&](auto* field) { snapshot[i] = *field; }, kFields[i].value);
    }
    return snapshot;
}

// Taken during static initialisation, before any game code ran: the initial values.
const Snapshot kInitialValues = Capture();
}  // namespace

void ResetGlobalConstants() {
    for (size_t i = 0; i < kFields.size(); ++i) {
        // The type asked of std::get comes from the same row that filled the slot, so the two
        // agree; a mismatch would throw.
        std::visit([&](auto* field) { *field = std::get<std::remove_pointer_t<decltype(field)>>(kInitialValues[i]); },
                   kFields[i].value);
    }
}

}  // namespace hc
