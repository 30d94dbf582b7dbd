#pragma once
// Keeps people around the player: one pedestrian every `InstantiateTime` seconds while the
// population manager's live count is under its cap, from a template picked at random, at a random
// point of the navigation mesh within 200 units of this object (the camera rig). A point the main
// camera can see, or one near or past the edge of the remover's reach from the player (where the
// newcomer would be taken away within a few steps), is not used; up to a dozen points are tried per
// creation. Each newcomer gets a FarObjectRemover.
//
// Vehicles likewise: every `InstantiateTime` seconds the traffic nodes within 100 (on `nodeMask`)
// that lie wholly outside the main camera's view each get a car from the manager's templates, when
// no vehicle is within `offsetDistance` of the node and the cap allows. The car is set on the road
// below the node, facing along its lane: on a two-way street one of the two directions at random,
// kept right of the centre line; on a one-way street the street's own direction.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Types.h"

namespace hc {

class AIContoller;
class Collider;
class GameObject;
class Node;

class CreateAI : public Component {
  public:
    float InstantiateTime = 2;
    float humanTimer = 0;
    bool createHumans = true;
    Ref<AIContoller> AICScript;
    int nodeMask = -1;
    float vehicleTimer = 0;
    bool createVehicles = true;
    Ref<GameObject> AiVehicleCreated;
    TemplateRef AIVehicle;
    float offsetDistance = 25;
    int randomWay = 0;
    std::vector<Collider*> selectedCollider;

    void Start() override;
    void Update() override;
    // Creates one pedestrian from `AIHuman` when the cap allows and a point is found.
    void CeateAIHuman(const TemplateRef& AIHuman);
    // Creates one vehicle at the node `CurrentNode` when it is free and the cap allows.
    void InstantiateVehicle(Node& CurrentNode);

  private:
    // A point of the mesh out of the camera's sight and within the remover's reach, or false.
    bool FindHumanPoint(Vector3& point) const;
    void CreateVehicles();
    bool NodeIsFree(const Node& node) const;
    // Puts the new vehicle on its lane at the node and gives it its route.
    void SetUpRoute(GameObject& vehicle, Node& node);
};

}  // namespace hc
