/*
 * Holds one program-wide copy of each value, so components can signal each other without holding
 * references. Nothing is sent on a change: readers such as GameUI::Update poll the values each
 * frame. A flag left set in one scene is still set in the next unless somebody clears it.
 */
#pragma once
// The shared game state: class-wide flags and values the components talk through.
// Initial values are set once per program start; scene loads keep them.
namespace hc {

struct GlobalConstant {
    static inline bool isAttack = false;
    static inline bool shootPos = false;
    static inline float firtFireTime = 0.8f;
    // Read by the HUD health bar each frame; the shop sets it to a level and does not add to it.
    static inline float playerHealth = 100;
    // One value shared by all enemies: each StatusInGame overwrites it when it wakes.
    static inline float enemyHealth = 100;
    static inline float HpDecRatioPlayer = 2;
    static inline float HpDecRatioEnemy = 100;
    static inline float hitPower = 5;
    static inline bool isGameOver = false;
    static inline bool runOnFire = false;
    static inline bool isFightControlOn = true;
    static inline bool isShootControlOn = false;
    static inline bool isRife = false;
    static inline bool isPistol = false;
    static inline int CurrrentGun = 0;
    static inline bool isSwitchButtonPress = false;
    static inline bool isReloadingTime = false;
    static inline bool isEnemyFight = false;
    static inline bool isFastRunnig = false;
    // A copy of the stamina slider when the HUD has one, otherwise the value itself.
    static inline float playerStamina = 0;
    static inline bool isOnGunShopingPoint = false;
    static inline bool isbuyItem = false;
    // The live count; GameUI::Awake loads it from the progress store.
    static inline int ammoCount = 0;
    // A one-time request: GameUI::Update clears it as it opens the panel.
    static inline bool isAmmoOut = false;
    static inline bool isguide = false;
    static inline bool isChangeControllToFire = false;
    static inline bool isPause = false;
    static inline bool isOnVehicle = false;
    static inline bool isHumanFireOnCar = false;
    static inline bool enemyOnFront = false;
    static inline bool isFireing = false;
    static inline bool inCar = false;
    static inline bool isGunStor = false;
    static inline int watchVideo = 1;
    static inline bool policeManActive = false;
    static inline bool isOnBike = false;
    static inline bool isDrivingMode = false;
    static inline bool isPowerShifting = false;
};

}  // namespace hc
