#pragma once
// The effects of the game as templates of simple particle systems: blood, hit sparks, muzzle
// flashes, explosions, smoke, fire and dust, plus the shell a gun ejects and the bullet it fires
// (a projectile carrying blood and sparks as its two hit effects). Each is made once and shared.
#include "platform/core/Template.h"

namespace hc {

class EffectTemplates {
  public:
    static TemplateRef Blood();
    static TemplateRef HitSpark();
    static TemplateRef MuzzleFlash();
    static TemplateRef Explosion();
    static TemplateRef Smoke();  // loops (a damaged car)
    static TemplateRef Fire();   // loops (a burning car)
    static TemplateRef Dust();   // loops; the wheels switch its emission on and off
    static TemplateRef Shell();
    static TemplateRef Bullet();
    // The scene's effect pool object.
    static TemplateRef Pool();
};

}  // namespace hc
