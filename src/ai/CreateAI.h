#pragma once
// Keeps people around the player: one pedestrian every `InstantiateTime` seconds while the
// population manager's live count is under its cap, from a template picked at random, at a random
// point of the navigation mesh within 200 units of this object (the camera rig). A point the main
// camera can see, or one so far from the player that the remover would take the newcomer away at
// once, is not used; a few points are tried per creation. Each newcomer gets a FarObjectRemover.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Types.h"

namespace hc {

class AIContoller;

class CreateAI : public Component {
  public:
    float InstantiateTime = 2;
    float humanTimer = 0;
    bool createHumans = true;
    Ref<AIContoller> AICScript;

    void Start() override;
    void Update() override;
    // Creates one pedestrian from `AIHuman` when the cap allows and a point is found.
    void CeateAIHuman(const TemplateRef& AIHuman);

  private:
    // A point of the mesh out of the camera's sight and within the remover's reach, or false.
    bool FindHumanPoint(Vector3& point) const;
};

}  // namespace hc
