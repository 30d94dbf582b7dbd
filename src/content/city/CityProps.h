#pragma once
// The city's small things: street furniture (lamps, benches, bins and hydrants stand on kinematic
// bodies and fall when a vehicle hits them; bollards, trees and fountains are fixed), the pickups
// (health bag "healthBag", money bag "money") and the gun shop point ("GunShopingPoint").
#include "content/city/CityLayout.h"
#include "platform/core/Template.h"

namespace hc {

class Engine;
class GameObject;
class Transform;

class CityProps {
  public:
    static GameObject& Prop(Engine& engine, Transform* parent, const CityLayout::Prop& prop);
    static TemplateRef HealthBag();
    static TemplateRef MoneyBag();
    static TemplateRef GunShopPoint();
};

}  // namespace hc
