#pragma once
// The heads-up display of a play and the hub the in-game buttons go through.
//
// Each frame it shows ammunition, coins, health and stamina, the gun-shop button and the
// out-of-ammo panel, and picks the on-foot or the driving control panel by whether the vehicle
// camera is on. Stamina drains by 0.2 a frame while sprinting and a refill adds 10 every 5 s of
// game time (the pure rules live in HudStamina). The dashboard, the minimap and the big map are
// refreshed by the scene's controls (the builder calls them each frame while they are shown).
//
// Pauses: the pause panel stops time (scale 0) and mutes the listener; the out-of-ammo panel stops
// time; the help panel and the big map only raise GlobalConstant::isPause.
#include <string>

#include "platform/ads/VideoAdService.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"

namespace hc {

class SoundManger;
class Store;
class Camera;
class UIImage;
class UISlider;
class UIText;
class AIVehicle;

class GameUI : public Component {
  public:
    struct Panels {
        Ref<GameObject> tachometer;
        Ref<GameObject> miniMap;
        Ref<GameObject> bigMap;
        Ref<GameObject> vehicleControl;
        Ref<GameObject> playerControl;
        Ref<GameObject> gameOver;
        Ref<GameObject> pausePannel;
        Ref<GameObject> loadingPannel;
        Ref<GameObject> GunShopPannel;
        Ref<GameObject> ShopButton;
        Ref<GameObject> AmmoOutPannel;
        Ref<UIText> AmmoText;
        Ref<UIText> money;
        Ref<GameObject> Staminapannel;
        Ref<GameObject> mainPannel;
        Ref<GameObject> helpPannel;
    };
    struct MapUI {
        Ref<GameObject> playerIcon;
        Ref<Camera> miniMapView;
        Ref<Camera> bigMapView;
        Ref<Transform> mapPlane;
        Ref<GameObject> bigMapViewCamera;
    };
    struct VehicleUI {
        Ref<UIImage> tachometerNeedle;
        Ref<UIImage> barShiftGUI;
        Ref<UIText> speedText;
        Ref<UIText> gearText;
        Ref<GameObject> musicOffbtn;
        Ref<GameObject> musicOnbtn;
        Ref<GameObject> musicPannel;
    };

    // The big map's orthographic size stays in this range; negative turns the picture half a turn.
    static constexpr float kBigMapSizeMin = -1383;
    static constexpr float kBigMapSizeMax = -200;
    static constexpr float kStaminaRecoverEvery = 5;

    static inline Ref<GameObject> instPlayerIcon;
    static inline Ref<GameUI> Instance;

    Panels panels;
    MapUI mapUI;
    VehicleUI vehicleUI;
    Ref<Transform> player;
    Ref<Transform> camera;
    int gearst = 0;
    float thisAngle = -150;
    Ref<AIVehicle> AIVehicleComponent;
    Vector3 curPosBigMap{0, 0, 0};
    Ref<SoundManger> soundManager;  // found at creation
    Ref<Store> store;
    Ref<GameObject> toturailImg;
    Ref<UISlider> staminaBar;
    Ref<UISlider> healthBar;
    bool isRun = false;
    bool isRecover = true;

    void Awake() override;
    void Update() override;

    // Every in-game button of the HUD calls this with its name; unknown names do nothing.
    void btnClick(std::string btnName);
    void StaminaRecover();
    void GameOverFunction();
    void ShowVehicleUI();
    void ShowMiniMapUI();
    void ShowBigMap(bool active);
    void MapSize(float value);
    // Offers the rewarded video whose reward GlobalConstant::watchVideo names.
    void ShowRewardedAd();
    void HandleShowResult(ShowResult result);

  private:
    void FindPlayer();
    bool OnFoot() const;
    float Stamina() const;
    void SetStamina(float value);
};

}  // namespace hc
