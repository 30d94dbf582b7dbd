/*
 * Looks up the layout component on every call and caches nothing.
 */
#include "platform/ui/UIGraphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"

namespace hc {

UIRect* UIGraphic::rect() const {
    return gameObject().GetComponent<UIRect>();
}

}  // namespace hc
