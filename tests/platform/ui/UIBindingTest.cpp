/*
 * Checks how UI events reach component methods. Actions made with UIAction::Bind, BindValue or
 * Call are added to the events of buttons and sliders, and a Handler component writes each call it
 * gets, with its argument, into a list of strings. Comparing that list checks the calls, their
 * order and their arguments at once. Some tests fire events on bare controls, others go through
 * UI::PressButton, which needs a named button in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITestScene.h"

namespace hc {
namespace {

class Handler : public Component {
  public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    // Four characters keep the text short but cut by length, not by decimals: -1 gives "-1.0" and,
    // in Volume, 100 gives "100.".
    void Steer(float amount) { calls.push_back("Steer " + std::to_string(amount).substr(0, 4)); }
    void Brake(bool on) { calls.push_back(on ? "Brake on" : "Brake off"); }
    void Item(int index) { calls.push_back("Item " + std::to_string(index)); }
    void btnClick(const std::string& name) { calls.push_back("btnClick " + name); }
    void Volume(float v) { calls.push_back("Volume " + std::to_string(v).substr(0, 4)); }
};

struct UIBindingTest : testing::Test {
    test::UITestScene scene;
    // Declared after scene because members are initialised in order and this one needs the engine.
    Handler& handler = scene.engine.CreateGameObject("GameUI").AddComponent<Handler>();
};

TEST_F(UIBindingTest, HandlersGetTheirConstantArgument) {
    UIButton button;  // an unattached control is enough to fire events
    button.onClick.AddListener(UIAction::Bind(handler, &Handler::Ping));
    button.onClick.AddListener(UIAction::Bind(handler, &Handler::btnClick, "btnPause"));
    button.onClick.AddListener(UIAction::Bind(handler, &Handler::Item, 3));
    button.onPress.AddListener(UIAction::Bind(handler, &Handler::Steer, -1));  // int written, float bound
    button.onRelease.AddListener(UIAction::Bind(handler, &Handler::Brake, false));
    // Fires only onPress, so "Steer" comes first although it was added fourth. No release follows,
    // which is why the Brake binding leaves no entry.
    button.PointerDown();
    button.onClick.Invoke();
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"Steer -1.0", "Ping", "btnClick btnPause", "Item 3"}));
}

TEST_F(UIBindingTest, ADestroyedTargetIsSkipped) {
    UIEvent event;
    event.AddListener(UIAction::Bind(handler, &Handler::Ping));
    int freeCalls = 0;
    event.AddListener(UIAction::Call([&] { ++freeCalls; }));
    scene.engine.Destroy(handler.gameObject());
    // Invoke returns how many actions ran: the bound one is skipped and the free lambda counts as
    // one.
    EXPECT_EQ(event.Invoke(), 1);  // being destroyed: no more calls, though still readable
    EXPECT_TRUE(handler.calls.empty());
    scene.Frame();  // removed now; the binding must not touch freed memory
    EXPECT_EQ(event.Invoke(), 1);
    EXPECT_EQ(freeCalls, 2);
}

TEST_F(UIBindingTest, AThrowingHandlerIsLoggedAndTheOthersRun) {
    // Has to exist before Invoke so that it receives the error logged there.
    CaptureSink log;
    UIEvent event;
    event.AddListener(UIAction::Call([] { throw std::runtime_error("handler broke"); }));
    event.AddListener(UIAction::Bind(handler, &Handler::Ping));
    event.Invoke();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "handler broke"));
    EXPECT_EQ(handler.calls, std::vector<std::string>{"Ping"});
}

TEST_F(UIBindingTest, PressButtonClicksTheActiveButtonWithThatName) {
    GameObject& pause = scene.Element("btnPause", {0, 0, 100, 40});
    auto& button = pause.AddComponent<UIButton>();
    button.onPress.AddListener(UIAction::Bind(handler, &Handler::Brake, true));
    button.onRelease.AddListener(UIAction::Bind(handler, &Handler::Brake, false));
    button.onClick.AddListener(UIAction::Bind(handler, &Handler::btnClick, "btnPause"));

    // Runs a whole click, so press, release and click arrive in that order and the button ends up
    // not pressed.
    EXPECT_TRUE(UI::PressButton("btnPause"));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"Brake on", "Brake off", "btnClick btnPause"}));
    EXPECT_FALSE(button.IsPressed());

    handler.calls.clear();
    // Three refusals follow: an unknown name, a button that is not interactable, and an inactive
    // object. Each returns false and fires nothing.
    EXPECT_FALSE(UI::PressButton("btnResume"));
    button.interactable = false;
    EXPECT_FALSE(UI::PressButton("btnPause"));
    button.interactable = true;
    pause.SetActive(false);
    EXPECT_FALSE(UI::PressButton("btnPause"));
    EXPECT_TRUE(handler.calls.empty());

    // Held by a script: press now, release later, no click.
    pause.SetActive(true);
    EXPECT_TRUE(UI::SetButtonHeld("btnPause", true));
    EXPECT_TRUE(button.IsPressed());
    EXPECT_TRUE(UI::SetButtonHeld("btnPause", false));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"Brake on", "Brake off"}));
}

TEST_F(UIBindingTest, SliderClampsEveryWriteAndReportsChanges) {
    UISlider slider;
    slider.maxValue = 100;
    slider.onValueChanged.AddListener(UIAction::BindValue(handler, &Handler::Volume));
    // The writes are 95, then 105 clamped to 100, 100 again, 0.1, and -0.1 clamped to 0. The
    // repeated 100 is silent, so five writes make four calls.
    slider.SetValue(95);
    slider.SetValue(slider.value() + 10);
    EXPECT_EQ(slider.value(), 100.0f);
    slider.SetValue(100);  // no change, no call
    slider.SetValue(0.1f);
    slider.SetValue(slider.value() - 0.2f);
    EXPECT_EQ(slider.value(), 0.0f);
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{"Volume 95.0", "Volume 100.", "Volume 0.10", "Volume 0.00"}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
    // Goes through the range: a quarter of 0 to 100 is 25.
    slider.SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider.value(), 25.0f);
}

}  // namespace
}  // namespace hc
