#include "content/driving/DrivingScript.h"

#include "content/vehicles/VehicleTemplates.h"
#include "platform/automation/TraceWriter.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/AIVehicle.h"
#include "traffic/BikeControl.h"
#include "traffic/VehicleControl.h"
#include "vehicles/DriveVehicle.h"

namespace hc {

namespace {
constexpr std::string_view kDriven = " Driven";

template <class Styles, class Make>
TemplateRef DrivingFind(std::string_view name, const Styles& styles, Make make) {
    const bool driven = name.size() > kDriven.size() && name.substr(name.size() - kDriven.size()) == kDriven;
    const std::string_view model = driven ? name.substr(0, name.size() - kDriven.size()) : name;
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].name == model) return make(static_cast<int>(i), driven);
    }
    return nullptr;
}
}  // namespace

TemplateRef DrivingScript::Named(std::string_view name) {
    if (TemplateRef car = DrivingFind(name, VehicleTemplates::CarStyles(), VehicleTemplates::Car)) return car;
    return DrivingFind(name, VehicleTemplates::BikeStyles(), VehicleTemplates::Bike);
}

void DrivingScript::Describe(GameObject& object, ProbeReport& report) {
    if (const auto* drive = object.GetComponent<DriveVehicle>()) {
        report.values.emplace_back("carStep", static_cast<int>(drive->playerCarStatus));
        report.values.emplace_back("bikeStep", static_cast<int>(drive->playerBikeStatus));
    }
    const auto* vehicle = object.GetComponent<AIVehicle>();
    if (!vehicle) return;
    report.values.emplace_back("vehicleStatus", static_cast<int>(vehicle->vehicleStatus));
    if (const auto* body = object.GetComponent<Rigidbody>())
        report.values.emplace_back("speed", Vec::Magnitude(body->velocity));
    report.values.emplace_back("roll", Mathf::DeltaAngle(0, object.transform().EulerAngles().z));
    report.values.emplace_back("pitch", Mathf::DeltaAngle(0, object.transform().EulerAngles().x));
    if (const auto* car = object.GetComponent<VehicleControl>())
        report.values.emplace_back("gear", car->currentGear);
    if (const auto* bike = object.GetComponent<BikeControl>())
        report.values.emplace_back("gear", bike->currentGear);
}

}  // namespace hc
