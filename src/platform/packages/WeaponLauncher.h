#pragma once
// The weapon package's launcher: one per armed character, holding its gun units (found among its
// children, inactive ones included, in hierarchy order), the current one, and the guns the owner
// may hold. It fires the current gun, fires a given gun for the AI, and switches guns, showing
// only the gun in hand when unheld guns are hidden.
//
// A game adapts it by deriving: FireCurrent(), LaunchWeapon() and SwitchWeapon() are virtual (the
// game refuses AI shots during a tutorial, reloads the owned list from its store, and so on).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class GunUnit;

class WeaponLauncher : public Component {
  public:
    std::vector<Ref<GunUnit>> gunUnits;  // gathered at creation when left empty
    int currentWeapon = 0;
    bool isPlayer = false;       // belongs to the player
    bool hideUnheldGuns = true;  // only the gun in hand is shown
    std::vector<int> ownedGuns;  // the guns the owner may hold, in the order they were got
    int ownedPosition = 0;       // where the current gun sits in ownedGuns

    virtual ~WeaponLauncher() = default;

    void GatherGunUnits();
    int GunCount() const { return static_cast<int>(gunUnits.size()); }
    // The unit at the index, or null (outside the list, or gone).
    GunUnit* Gun(int index) const;
    GunUnit* CurrentGun() const { return Gun(currentWeapon); }

    // Fires the current gun when the index is inside the list and the unit exists.
    virtual void FireCurrent();
    // Makes `index` current, then fires it when it exists (the AI's fire request).
    virtual void LaunchWeapon(int index);
    // Next owned gun (wrapping to the first); without an owned list, the next unit.
    virtual void SwitchWeapon();
    // Makes `index` current and shows only it (when unheld guns are hidden).
    void SetCurrentWeapon(int index);
    // Marks the unit at `index` active and every other inactive, showing or hiding them.
    void ActivateOnly(int index);

    void Awake() override;
    void Start() override;  // gathers again if the units were added after creation
};

}  // namespace hc
