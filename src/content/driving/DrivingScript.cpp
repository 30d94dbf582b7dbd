/*
 * Turns a scripted model name into a vehicle template and writes the state of a probed object into
 * a report. Named runs one shared search over the car styles and then the bike styles, and the
 * search passes the style's index and a driven flag to the matching maker. Describe adds values
 * for whichever components it finds, so one call serves the player, a car or a bike.
 */
#include "content/driving/DrivingScript.h"

#include "content/vehicles/VehicleTemplates.h"
#include "platform/automation/TraceWriter.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/ThirdPersonUserControl.h"
#include "traffic/AIVehicle.h"
#include "traffic/BikeControl.h"
#include "traffic/VehicleControl.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"
#include "vehicles/CharacterComponents.h"
#include "vehicles/DriveVehicle.h"

namespace hc {

namespace {
// The leading space belongs to the suffix, so cutting it off leaves the bare model name with
// nothing to trim.
constexpr std::string_view kDriven = " Driven";

// How many of the player's own parts are on: input, mover, obstacle, collider and a simulated body.
int PartsOn(const DriveVehicle& drive) {
    const CharacterComponents* parts = drive.characterComponents.Get();
    // An entry component without its parts counts as nothing switched on.
    if (!parts) return 0;
    int on = 0;
    for (const Component* c : {static_cast<const Component*>(parts->myThirdPersonUserControl.Get()),
                               static_cast<const Component*>(parts->myThirdPersonCharacter.Get()),
                               static_cast<const Component*>(parts->myNavMeshObstacle.Get()),
                               static_cast<const Component*>(parts->myCollider.Get())}) {
        on += c && c->IsEnabled() ? 1 : 0;
    }
    // A kinematic body does not count as on, so the total runs from 0 to 5.
    return on + (parts->myRigidbody && !parts->myRigidbody->isKinematic ? 1 : 0);
}

template <class Styles, class Make>
TemplateRef DrivingFind(std::string_view name, const Styles& styles, Make make) {
    // "Sedan Driven" has 12 characters, so cutting the 7 of the suffix leaves "Sedan". The strict
    // comparison keeps a name that is just the suffix from becoming an empty model name.
    const bool driven = name.size() > kDriven.size() && name.substr(name.size() - kDriven.size()) == kDriven;
    const std::string_view model = driven ? name.substr(0, name.size() - kDriven.size()) : name;
    // The maker receives the position in the style list, so the list and the maker must agree on
    // order. If two styles shared a name, the first would win.
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].name == model) return make(static_cast<int>(i), driven);
    }
    return nullptr;
}
}  // namespace

TemplateRef DrivingScript::Named(std::string_view name) {
    // A car wins over a bike of the same name, and a name found in neither list gives null.
    if (TemplateRef car = DrivingFind(name, VehicleTemplates::CarStyles(), VehicleTemplates::Car)) return car;
    return DrivingFind(name, VehicleTemplates::BikeStyles(), VehicleTemplates::Bike);
}

void DrivingScript::Describe(GameObject& object, ProbeReport& report) {
    if (const auto* drive = object.GetComponent<DriveVehicle>()) {
        report.values.emplace_back("carStep", static_cast<int>(drive->playerCarStatus));
        report.values.emplace_back("bikeStep", static_cast<int>(drive->playerBikeStatus));
        report.values.emplace_back("partsOn", PartsOn(*drive));
    }
    if (const auto* car = object.GetComponent<CarComponents>())
        report.values.emplace_back("driver", car->driver ? 1 : 0);
    if (const auto* bike = object.GetComponent<BikeComponents>())
        report.values.emplace_back("driver", bike->driver ? 1 : 0);
    const auto* vehicle = object.GetComponent<AIVehicle>();
    // The player has no vehicle component, so its report ends here with the entry steps and parts.
    if (!vehicle) return;
    report.values.emplace_back("vehicleStatus", static_cast<int>(vehicle->vehicleStatus));
    if (const auto* body = object.GetComponent<Rigidbody>())
        report.values.emplace_back("speed", Vec::Magnitude(body->velocity));
    // Euler angles can read as 350 for a slight lean; measured from 0 that becomes -10, so small
    // tilts stay near zero on both sides.
    report.values.emplace_back("roll", Mathf::DeltaAngle(0, object.transform().EulerAngles().z));
    report.values.emplace_back("pitch", Mathf::DeltaAngle(0, object.transform().EulerAngles().x));
    if (const auto* car = object.GetComponent<VehicleControl>())
        report.values.emplace_back("gear", car->currentGear);
    if (const auto* bike = object.GetComponent<BikeControl>())
        report.values.emplace_back("gear", bike->currentGear);
}

}  // namespace hc
