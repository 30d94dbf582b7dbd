/*
 * Checks that touch controls are off while at least one panel with a hider is shown, and return to
 * their former state once the last such panel is hidden or destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "screens/TouchControlsHider.h"

namespace hc {

class TouchControlsHiderTest : public ::testing::Test {
  protected:
    TouchControlsHiderTest() {
        touch = &engine.CreateGameObject("TouchControls").AddComponent<TouchControls>();
        // Each hider is added to a panel that is already inactive, so it first acts when a test
        // shows the panel.
        for (GameObject** panel : {&gunStore, &offers}) {
            *panel = &engine.CreateGameObject("panel");
            (*panel)->SetActive(false);
            (*panel)->AddComponent<TouchControlsHider>();
        }
    }

    Engine engine;
    TouchControls* touch = nullptr;
    GameObject* gunStore = nullptr;
    GameObject* offers = nullptr;
};

TEST_F(TouchControlsHiderTest, ControlsStayOffWhilePanelsHandOverAndComeBackAfterTheLast) {
    gunStore->SetActive(true);
    EXPECT_FALSE(touch->IsEnabled());
    // Both panels are shown for a moment, so the controls see no gap between them.
    offers->SetActive(true);  // the gun store hands over to its offers
    gunStore->SetActive(false);
    EXPECT_FALSE(touch->IsEnabled());
    offers->SetActive(false);
    EXPECT_TRUE(touch->IsEnabled());
}

TEST_F(TouchControlsHiderTest, ControlsSwitchedOffBeforeStayOff) {
    touch->SetEnabled(false);
    gunStore->SetActive(true);
    gunStore->SetActive(false);
    EXPECT_FALSE(touch->IsEnabled());
}

TEST_F(TouchControlsHiderTest, APanelDestroyedWhileShownGivesThemBack) {
    gunStore->SetActive(true);
    engine.Destroy(*gunStore);  // the scene goes while the store is open
    // Runs a frame so that the destruction has taken effect before the check.
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(touch->IsEnabled());
}

}  // namespace hc
