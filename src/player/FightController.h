#pragma once
// Punches and kicks of the player: faces the camera's heading, starts the attack animation,
// schedules the hit sounds and raises GlobalConstant::isAttack until the attack's stop event.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/PressLatch.h"

namespace hc {

class Animator;
class AudioClip;
class AudioSource;
class Camera;

class FightController : public Component {
  public:
    Ref<Animator> animator;
    std::vector<std::shared_ptr<AudioClip>> punchSound;
    std::vector<std::shared_ptr<AudioClip>> kickSound;
    Ref<AudioSource> source;
    Ref<Camera> TPSCamera;
    std::vector<int> kickAnimStateSequence{0, 1};
    bool isPress = false;
    int animstate = 0;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void PunchSoundPlay1();
    void PunchSoundPlay2();
    void kickSoundPlay();
    void PunchStop();
    void PunchStop2();
    void KickStop();
    void KickStop2();

  private:
    void FaceCameraHeading();
    void BeginPunch();
    void PickKickVariant();
    void PlayRandom(const std::vector<std::shared_ptr<AudioClip>>& clips);
    void SetAnimatorBool(const char* name, bool value);

    PressLatch punchPress_;
    PressLatch kickPress_;
};

}  // namespace hc
