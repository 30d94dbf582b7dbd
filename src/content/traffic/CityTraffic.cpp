/*
 * Builds the scene objects that vehicles drive along, from the index-based network in the city's
 * layout. The component polls in Update until the city and its layout exist, builds once and then
 * switches itself off. Build works in passes: it first creates the junction and node objects, then
 * resolves links by index into those two lists, then fills in each junction's ways and light
 * phases, and finally wires the city's lamp models to their nodes. The root stays inactive until
 * all of this is done, so the order of the passes matters.
 */
#include "content/traffic/CityTraffic.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/CreateAI.h"
#include "content/city/CityInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "traffic/Node.h"
#include "traffic/TrafficLight.h"
#include "traffic/VehiclePath.h"
#include "traffic/WaysControl.h"

namespace hc {

namespace {
constexpr float kNodeTriggerRadius = 1;

// How far from the node line a car's centre may go: a car's half-width and a margin in from the kerb
// on an avenue; on a one-way street clear of the cars parked along both kerbs.
float CityTrafficLaneRoom(const TrafficNetwork::Path& path, const TrafficNetwork::Node& node) {
    // With a halfWidth of 6, a "TwoWay" path leaves 4 to each side of the node line and any other
    // mode leaves 2.5.
    return path.mode == "TwoWay" ? node.halfWidth - 2 : node.halfWidth - 3.5f;
}

// The junction's ways paired by street: east and west first, then north and south (those that exist),
// so a crossing's two phases read 0b0011 and 0b1100. Returns indices into the junction's own list.
std::vector<int> CityTrafficWayOrder(const TrafficNetwork& net, const TrafficNetwork::Junction& j) {
    // The larger horizontal offset decides the side, and a tie counts as east or west. A way at
    // offset (5, 0, -1) ranks 0, one at (1, 0, -5) ranks 3.
    auto rank = [&](int way) {
        const Vector3 d =
            net.nodes[static_cast<size_t>(j.ways[static_cast<size_t>(way)])].position - j.position;
        if (std::abs(d.x) >= std::abs(d.z)) return d.x > 0 ? 0 : 1;
        return d.z > 0 ? 2 : 3;
    };
    std::vector<int> order;
    // WaysControl has four way slots, so ways past the fourth are left out; without this cap Build
    // would index past its slot arrays.
    for (int w = 0; w < static_cast<int>(j.ways.size()) && w < 4; ++w) order.push_back(w);
    // The stable sort keeps list order for two ways on the same side, so the numbering is the same
    // on each build.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank(a) < rank(b); });
    return order;
}

Transform* CityTrafficLamp(const CityInfo& info, size_t node) {
    Transform* lights = info.transform().Find("TrafficLights");
    // A lamp is matched by the node's index in the network's node list, so node 12 looks for
    // "Lamp_12". Renumbering nodes without renaming the lamps breaks the match.
    return lights ? lights->Find("Lamp_" + std::to_string(node)) : nullptr;
}

void CityTrafficWireLamp(Transform& lamp, Transform& node) {
    auto& light = lamp.gameObject().AddComponent<TrafficLight>();
    light.currentNode = node;
    light.nodeComponent = node.gameObject().GetComponent<Node>();
    auto child = [&](const char* name) -> Ref<GameObject> {
        Transform* t = lamp.Find(name);
        // A lamp model that lacks one of the three lights gets a null reference for it, and the
        // other two are still wired.
        return t ? &t->gameObject() : nullptr;
    };
    light.redLight = child("RedLight");
    light.yellowLight = child("YellowLight");
    light.greenLight = child("GreenLight");
}
}  // namespace

void CityTraffic::InstallLayer() {
    LayerMask::SetLayerName(kNodeLayer, "TrafficNode");
    // The loop covers all 32 layers, the node layer itself included, so neighbouring node triggers
    // ignore each other too. Repeating the call leaves the same state, which matters because both
    // AddCityTraffic and Build make it.
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(kNodeLayer, layer);
}

void CityTraffic::Update() {
    const CityInfo* info = CityInfo::Find();
    // The builder may start before the city is there; returning while still enabled makes it try
    // again on the next update.
    if (!info || !info->layout) return;
    Build(Engine::Current(), *info);
    // Without this a second network would be built on the next update.
    SetEnabled(false);
}

GameObject& CityTraffic::Build(Engine& engine, const CityInfo& info) {
    InstallLayer();
    const TrafficNetwork& net = info.layout->traffic;
    const Transform& city = info.transform();
    GameObject& root = engine.CreateGameObject("TrafficNetwork");
    // Links are set on inactive objects, so each node's creation step sees its neighbours.
    root.SetActive(false);

    std::vector<Transform*> junctions;
    for (const TrafficNetwork::Junction& j : net.junctions) {
        GameObject& o = engine.CreateGameObject(j.name, &root.transform());
        o.transform().SetPosition(city.TransformPoint(j.position));
        o.transform().SetStatic(true);
        o.AddComponent<WaysControl>();
        junctions.push_back(&o.transform());
    }
    // Indexed like net.nodes, not in creation order, so links and junction ways can look nodes up
    // directly. The later passes dereference each entry, so every node must belong to some path.
    std::vector<Transform*> nodes(net.nodes.size(), nullptr);
    for (const TrafficNetwork::Path& p : net.paths) {
        GameObject& path = engine.CreateGameObject(p.name, &root.transform());
        path.AddComponent<VehiclePath>();
        for (int index : p.nodes) {
            const TrafficNetwork::Node& n = net.nodes[static_cast<size_t>(index)];
            GameObject& o = engine.CreateGameObject(n.name, &path.transform());
            o.layer = kNodeLayer;
            o.transform().SetPosition(city.TransformPoint(n.position));
            o.transform().SetStatic(true);
            auto& trigger = o.AddComponent<SphereCollider>();
            trigger.isTrigger = true;
            trigger.radius = kNodeTriggerRadius;
            auto& node = o.AddComponent<Node>();
            node.widthDistance = CityTrafficLaneRoom(p, n);
            node.mode = p.mode;
            node.parentPath = p.name;
            // Ends are found by comparing indices; a path with a single node is both first and
            // last.
            node.firistNode = index == p.nodes.front();
            node.lastNode = index == p.nodes.back();
            nodes[static_cast<size_t>(index)] = &o.transform();
        }
    }
    // A link's index points into one of two lists, chosen by its junction flag: index 3 is
    // junction 3 or node 3. An invalid link becomes null.
    auto linked = [&](const TrafficNetwork::Link& link) -> Ref<Transform> {
        if (!link.Valid()) return nullptr;
        return link.junction ? junctions[static_cast<size_t>(link.index)]
                             : nodes[static_cast<size_t>(link.index)];
    };
    // Links need their own pass because a neighbour may lie on a path created later than the
    // node's own.
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        Node& node = *nodes[i]->gameObject().GetComponent<Node>();
        node.previousNode = linked(net.nodes[i].previous);
        node.nextNode = linked(net.nodes[i].next);
    }
    for (size_t k = 0; k < net.junctions.size(); ++k) {
        const TrafficNetwork::Junction& j = net.junctions[k];
        WaysControl& ways = *junctions[k]->gameObject().GetComponent<WaysControl>();
        const std::vector<int> order = CityTrafficWayOrder(net, j);
        ways.ways = static_cast<int>(order.size());
        // Pointers to the numbered fields let one loop fill them; slots beyond the junction's way
        // count are not touched.
        Ref<Transform>* slots[] = {&ways.way1, &ways.way2, &ways.way3, &ways.way4};
        int* modes[] = {&ways.way1Mode, &ways.way2Mode, &ways.way3Mode, &ways.way4Mode};
        for (size_t w = 0; w < order.size(); ++w) {
            const size_t from = static_cast<size_t>(order[w]);
            *slots[w] = nodes[static_cast<size_t>(j.ways[from])];
            *modes[w] = j.wayModes[from];
        }
        ways.TCActive = j.lights;
        ways.trafficNumbers.clear();
        for (int mask : j.phases) {
            int mine = 0;
            for (size_t w = 0; w < order.size(); ++w) {
                // Phase masks use the junction's own way order and must be renumbered with the
                // slots. For ways stored north, east, south, west the order is 1, 3, 0, 2, so an
                // east-west phase 0b1010 becomes 0b0011.
                if (mask & (1 << order[w])) mine |= 1 << w;
            }
            ways.trafficNumbers.push_back(mine);
        }
        // This is the number of phases, while `ways` above is the number of connected streets; a
        // crossing of four streets may have two phases.
        ways.TrafficWays = static_cast<int>(j.phases.size());
        ways.TrafficTime = j.phaseTime;
    }
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        if (!net.nodes[i].lamp) continue;
        // A node marked as having a lamp is skipped when the city model has no matching object.
        if (Transform* lamp = CityTrafficLamp(info, i)) CityTrafficWireLamp(*lamp, *nodes[i]);
    }
    root.SetActive(true);
    return root;
}

void AddCityTraffic(Engine& engine, GameObject& rig) {
    CityTraffic::InstallLayer();
    // The mask is a layer bit, not the layer number: 1 << 13 for layer 13. A rig without a
    // population creator is accepted and just gets no mask.
    if (auto* creator = rig.GetComponent<CreateAI>()) creator->nodeMask = CityTraffic::kNodeMask;
    engine.CreateGameObject("CityTraffic").AddComponent<CityTraffic>();
}

}  // namespace hc
