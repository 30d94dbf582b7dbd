/*
 * Keeps the in-play HUD in step with the shared GlobalConstant state and turns button names into
 * actions. Awake takes over the saved ammunition and clears flags that survive a scene load.
 * Update then polls the state each frame, picks the on-foot or the vehicle controls and feeds the
 * gauges and the mini map. Stamina lives in the slider when there is one and in the shared value
 * otherwise, so the code reads and writes it through Stamina and SetStamina.
 */
#include "hud/GameUI.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "ads/AdMob_TQX.h"
#include "ads/RewardedVideo.h"
#include "core/AIContoller.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "hud/HudDashboard.h"
#include "hud/SoundManger.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "player/PlayerCamera.h"
#include "screens/Store.h"
#include "traffic/VehicleControl.h"
#include "vehicles/VehicleCamera.h"

namespace hc {

namespace {

// Acts only on a change, so Update can call it every frame without switching objects needlessly.
// It compares the object's own flag, not whether its parents are active.
void ShowObject(const Ref<GameObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void SetLabel(const Ref<UIText>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// Null when there is no manager or no vehicle camera, which OnFoot takes as being on foot.
VehicleCamera* HudVehicleCamera() {
    AIContoller* manager = AIContoller::manager.Get();
    return manager ? manager->vehicleCamera.Get() : nullptr;
}

}  // namespace

void GameUI::Awake() {
    Instance = this;
    if (toturailImg && Data::Instance().GetToutial() > 0) toturailImg->SetActive(false);
    GlobalConstant::ammoCount = Data::Instance().getAmmo();
    // The rounds move from the store to the live count, so the store holds 0 until a later save.
    // Reading must come before this line, or the rounds are lost.
    Data::Instance().SetAmmo(0);
    if (!soundManager) soundManager = Engine::Current().FindObjectOfType<SoundManger>();
    if (SoundManger* sound = soundManager.Get()) sound->GamePlay();
    // The flag outlives the scene; left set after a reload, it would make the first Update start
    // the game over again.
    GlobalConstant::isGameOver = false;
    // Remembered so that ShowBigMap can put the map camera back where it began.
    if (mapUI.bigMapView) curPosBigMap = mapUI.bigMapView->transform().Position();
    FindPlayer();
    GlobalConstant::isShootControlOn = false;
    InvokeRepeating(&GameUI::StaminaRecover, kStaminaRecoverEvery, kStaminaRecoverEvery);
}

// Takes the player and the view direction from the player camera. Without a manager or camera both
// stay as they were, and Update tries again while player is empty.
void GameUI::FindPlayer() {
    AIContoller* manager = AIContoller::manager.Get();
    PlayerCamera* view = manager ? manager->playerCamera.Get() : nullptr;
    if (!view) return;
    player = view->target;
    camera = &view->transform();
}

float GameUI::Stamina() const {
    return staminaBar ? staminaBar->value() : GlobalConstant::playerStamina;
}

void GameUI::SetStamina(float value) {
    if (staminaBar) {
        staminaBar->SetValue(value);
    } else {
        // Without a slider the range 0 to 100 has to be kept here.
        GlobalConstant::playerStamina = std::clamp(value, 0.0f, 100.0f);
    }
}

void GameUI::Update() {
    SetLabel(panels.AmmoText, std::to_string(GlobalConstant::ammoCount));
    // isGameOver stays set, so isRun makes this block run once; otherwise each frame would queue
    // another panel and restart the sound.
    if (GlobalConstant::isGameOver && !isRun) {
        isRun = true;
        Invoke(&GameUI::GameOverFunction, 3.0f);
        if (SoundManger* sound = soundManager.Get()) sound->GameOverSoundPlay();
        ShowObject(panels.playerControl, false);
        ShowObject(panels.vehicleControl, false);
        // Saves the rounds left, since Awake emptied the store and a restart reads them from
        // there.
        Data::Instance().SetAmmo(GlobalConstant::ammoCount);
    }
    if (healthBar) healthBar->SetValue(GlobalConstant::playerHealth);
    // Publishes the slider's value for code that reads only GlobalConstant.
    GlobalConstant::playerStamina = Stamina();
    if (GlobalConstant::isFastRunnig) {
        // Drains 0.2 per frame, so a full 100 falls to 50 in about 250 frames of running.
        if (Stamina() >= 0) SetStamina(Stamina() - 0.2f);
        // isRecover lets the breathing start once, not on every frame spent below 50.
        if (Stamina() < 50 && isRecover) {
            isRecover = false;
            if (SoundManger* sound = soundManager.Get()) sound->BreathingSoundPlay();
            Log::Info("SoundPlay");
        }
    }
    ShowObject(panels.ShopButton, GlobalConstant::isOnGunShopingPoint);
    if (GlobalConstant::isAmmoOut) {
        // Cleared at once so the panel opens a single time per request; time then stands still
        // until btnCancel or btnWatchVideo sets it going.
        GlobalConstant::isAmmoOut = false;
        Log::Info("isCalling");
        GlobalConstant::isPause = true;
        ShowObject(panels.AmmoOutPannel, true);
        Time::setTimeScale(0);
    }
    SetLabel(panels.money, std::to_string(Data::Instance().GetCoins()));

    // MapSize changes the zoom without limits, so the range is enforced here. The return keeps the
    // code below from bringing back the controls that ShowBigMap hid.
    if (panels.bigMap && panels.bigMap->ActiveInHierarchy()) {
        if (Camera* view = mapUI.bigMapView.Get()) {
            view->orthographicSize = std::clamp(view->orthographicSize, kBigMapSizeMin, kBigMapSizeMax);
        }
        return;
    }
    if (!OnFoot()) {
        // Returning here keeps the controls hidden that the game-over block switched off.
        if (GlobalConstant::isGameOver) return;
        ShowObject(vehicleUI.musicPannel, GlobalConstant::inCar);
        ShowObject(panels.vehicleControl, true);
        ShowObject(panels.playerControl, false);
        ShowVehicleUI();
    } else {
        // At the shopping point the panels are left as they are, and the player lookup and mini
        // map below are skipped too.
        if (GlobalConstant::isGameOver || GlobalConstant::isOnGunShopingPoint) return;
        ShowObject(panels.tachometer, false);
        ShowObject(panels.vehicleControl, false);
        ShowObject(panels.playerControl, true);
    }
    // The character is created after the HUD comes on, and again after a respawn.
    if (!player) FindPlayer();
    if (panels.miniMap && panels.miniMap->ActiveInHierarchy()) ShowMiniMapUI();
}

// The enabled vehicle camera is the sign of driving; no other flag is consulted.
bool GameUI::OnFoot() const {
    const VehicleCamera* view = HudVehicleCamera();
    return !view || !view->IsEnabled();
}

// Called on a timer and adds 10 each time unless the player is running or already full. Going from
// 45 to 55 passes 50, so that call also lowers the breathing volume by 0.3; the sound fades over
// several calls.
void GameUI::StaminaRecover() {
    if (GlobalConstant::isFastRunnig || Stamina() >= 100) return;
    SetStamina(Stamina() + 10);
    GlobalConstant::playerStamina = Stamina();
    if (Stamina() > 50) {
        SoundManger* sound = soundManager.Get();
        AudioSource* breathing = sound ? sound->BreathingSource.Get() : nullptr;
        if (breathing && breathing->volume > 0) breathing->volume -= 0.3f;
        Log::Info("SoundStop");
    }
}

void GameUI::GameOverFunction() {
    ShowObject(panels.gameOver, true);
}

void GameUI::btnClick(std::string btnName) {
    // Built once and shared by every later HUD: the actions capture nothing and get the current
    // GameUI as an argument, so none keeps a pointer to one from an earlier scene.
    static const std::unordered_map<std::string, std::function<void(GameUI&)>> table = {
        {"btnRestart",
         [](GameUI&) {
             // Time scale, pause flag and volume are not part of the scene, so the reload would
             // not put them back. Rounds are not saved here; btnPause and the game-over block do
             // that beforehand.
             Time::setTimeScale(1);
             GlobalConstant::isPause = false;
             Engine::Current().ReloadScene();
             AudioListener::volume = 1;
         }},
        {"btnPause",
         [](GameUI& ui) {
             Time::setTimeScale(0);
             GlobalConstant::isPause = true;
             ShowObject(ui.panels.pausePannel, true);
             // Saved on pausing because the player may restart or quit from here.
             Data::Instance().SetAmmo(GlobalConstant::ammoCount);
             AudioListener::volume = 0;
         }},
        {"btnResume",
         [](GameUI& ui) {
             // Undoes btnPause step by step; whatever is added there needs its opposite here and
             // in btnRestart and btnMainMenu.
             Time::setTimeScale(1);
             GlobalConstant::isPause = false;
             ShowObject(ui.panels.pausePannel, false);
             AudioListener::volume = 1;
         }},
        {"btnMainMenu",
         [](GameUI& ui) {
             Time::setTimeScale(1);
             GlobalConstant::isPause = false;
             // Saves before leaving, as the next GameUI::Awake loads its rounds from the store.
             Data::Instance().SetAmmo(GlobalConstant::ammoCount);
             ShowObject(ui.panels.pausePannel, false);
             AdMob_TQX::DestroyBanner();
             Engine::Current().LoadScene("Menu");
             AudioListener::volume = 1;
         }},
        {"btnGunShop",
         [](GameUI& ui) {
             ShowObject(ui.panels.GunShopPannel, true);
             ShowObject(ui.panels.mainPannel, false);
             if (Store* store = ui.store.Get()) store->GunsResetPostion();
         }},
        {"btnCancel",
         [](GameUI& ui) {
             Log::Info("click");
             ShowObject(ui.panels.AmmoOutPannel, false);
             Time::setTimeScale(1);
             GlobalConstant::isPause = false;
         }},
        {"btnWatchVideo",
         [](GameUI& ui) {
             GlobalConstant::watchVideo = 6;
             // Play is set going before the video is requested, so it does not stay frozen if no
             // result arrives.
             GlobalConstant::isPause = false;
             ShowObject(ui.panels.AmmoOutPannel, false);
             Time::setTimeScale(1);
             // The reward needs the video itself; its result pays the rounds.
             ui.ShowRewardedAd();
         }},
        {"btnChangeMusic",
         [](GameUI& ui) {
             if (SoundManger* sound = ui.soundManager.Get()) sound->MusicChange();
         }},
        {"btnChangeMusicOff",
         [](GameUI& ui) {
             ShowObject(ui.vehicleUI.musicOnbtn, true);
             ShowObject(ui.vehicleUI.musicOffbtn, false);
             if (SoundManger* sound = ui.soundManager.Get()) sound->MusicChange();
         }},
        {"btnToturail",
         [](GameUI& ui) {
             // Stored, so Awake hides the tutorial image from the next scene load on.
             Data::Instance().SetToutial(1);
             ShowObject(ui.toturailImg, false);
         }},
        {"btnHelp",
         [](GameUI& ui) {
             ShowObject(ui.panels.helpPannel, true);
             ShowObject(ui.panels.mainPannel, false);
             // Sets only the flag and leaves the time scale alone, so btnGotIt has just the flag
             // to clear.
             GlobalConstant::isPause = true;
         }},
        {"btnGotIt",
         [](GameUI& ui) {
             ShowObject(ui.panels.helpPannel, false);
             ShowObject(ui.panels.mainPannel, true);
             GlobalConstant::isPause = false;
         }},
    };
    // An unknown name does nothing.
    auto it = table.find(btnName);
    if (it != table.end()) it->second(*this);
}

// Goes from the vehicle camera to its target and then up the parents to the VehicleControl, since
// the target may be a child of the car. If a link is missing, the gauges keep what they last
// showed.
void GameUI::ShowVehicleUI() {
    VehicleCamera* view = HudVehicleCamera();
    Transform* target = view ? view->target.Get() : nullptr;
    VehicleControl* car = target ? target->gameObject().GetComponentInParent<VehicleControl>() : nullptr;
    if (!car) return;
    AIVehicleComponent = car->AIVScript;
    ShowObject(panels.tachometer, true);
    gearst = car->currentGear;
    // The car's state is copied into a plain reading, so HudDashboard can work out texts and
    // angles without knowing the vehicle.
    HudDashboard::Reading reading;
    reading.speed = car->speed;
    reading.gear = car->currentGear;
    reading.automatic = car->carSetting.automaticGear;
    reading.neutral = car->NeutralGear;
    reading.rpm = car->motorRPM;
    reading.powerShift = car->powerShift;
    SetLabel(vehicleUI.speedText, HudDashboard::SpeedText(reading.speed));
    const HudDashboard::GearLabel gear = HudDashboard::GearOf(reading);
    if (UIText* label = vehicleUI.gearText.Get()) {
        label->text = gear.text;
        label->color = gear.color;
    }
    // The angle is kept positive here and negated only when the needle is turned.
    thisAngle = HudDashboard::TachometerAngle(reading.rpm);
    if (UIImage* needle = vehicleUI.tachometerNeedle.Get())
        needle->transform().SetLocalEulerAngles({0, 0, -thisAngle});
    // Power shift is scaled from 100 down to 1: a value of 40 draws the bar at 0.4 of its width.
    if (UIImage* bar = vehicleUI.barShiftGUI.Get())
        bar->transform().SetLocalScale({reading.powerShift / 100.0f, 1, 1});
}

// Places the icon 5 and the camera 10 above the map plane, both over the player, so the camera
// looks down on the icon whatever the ground height. Without a map plane the heights are measured
// from 0.
void GameUI::ShowMiniMapUI() {
    Transform* body = player.Get();
    const float base = mapUI.mapPlane ? mapUI.mapPlane->Position().y : 0;
    if (!body) return;
    const Vector3 at = body->Position();
    if (GameObject* icon = mapUI.playerIcon.Get()) {
        // The pitch of 90 lays the icon flat; its yaw follows the body, not the view.
        icon->transform().SetPositionAndRotation({at.x, base + 5, at.z},
                                                 Rot::Euler(90, body->EulerAngles().y, 0));
    }
    if (Camera* view = mapUI.miniMapView.Get()) {
        // The map turns with the player's view when the camera is known, otherwise with the body.
        // A view yaw of 30 gives the map camera 210.
        const float yaw = camera ? camera->EulerAngles().y : body->EulerAngles().y;
        view->transform().SetPositionAndRotation({at.x, base + 10, at.z}, Rot::Euler(90, yaw + 180, 0));
    }
}

// Opens or closes the big map by swapping it with the other panels. Only the pause flag is set;
// the time scale is not touched. Closing shows both the player and the vehicle controls, and the
// next Update that gets past its early returns hides the set that does not fit.
void GameUI::ShowBigMap(bool active) {
    GlobalConstant::isPause = active;
    // Done on opening and on closing, so the map starts from the same place each time.
    if (Camera* view = mapUI.bigMapView.Get()) view->transform().SetPosition(curPosBigMap);
    ShowObject(mapUI.bigMapViewCamera, active);
    ShowObject(panels.bigMap, active);
    ShowObject(panels.miniMap, !active);
    ShowObject(panels.tachometer, !active);
    ShowObject(panels.playerControl, !active);
    ShowObject(panels.vehicleControl, !active);
    ShowObject(panels.Staminapannel, !active);
}

// A positive value shows more of the map, a negative one less. The limits are applied in Update
// while the map is open.
void GameUI::MapSize(float value) {
    if (Camera* view = mapUI.bigMapView.Get()) view->orthographicSize += value;
}

void GameUI::ShowRewardedAd() {
    // The result may come after the scene changed; a HUD that is gone takes nothing.
    RewardedVideo::Request([hud = Ref<GameUI>(this)](ShowResult result) {
        if (GameUI* ui = hud.Get()) ui->HandleShowResult(result);
    });
}

// Passes on whatever result came, good or bad; the HUD decides nothing about the reward.
void GameUI::HandleShowResult(ShowResult result) {
    RewardedVideo::HandleResult(result);
}

}  // namespace hc
