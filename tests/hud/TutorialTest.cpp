/*
 * Walks the tutorial from the player's entry into a point, through typed sentences and their
 * buttons, to release, and checks the two simpler text components beside it. GuideText reacts to
 * the trigger, freezes the player and hands its sentences to GuidController, which types them and
 * moves on with each press. No physics service is added; tests call OnTriggerEnter themselves and
 * then run frames to advance the typing.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "core/GlobalConstantFields.h"
#include "hud/GuidController.h"
#include "hud/GuideText.h"
#include "hud/HelpText.h"
#include "hud/TypeWriter.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UIService.h"
#include "platform/ui/UIText.h"

namespace hc {

class TutorialTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.005f;  // two frames per typed letter

    TutorialTest() {
        ResetGlobalConstants();
        PlayerPrefs::Use(&prefs);
        Data::Instance().SetCoins(50);
        player.tag = "Player";
        body = &player.AddComponent<Rigidbody>();
        capsule = &player.AddComponent<CapsuleCollider>();

        GameObject& panel = engine.CreateGameObject("guidPannel");
        // The controller sits on the very panel it shows and hides, so the panel stays inactive
        // until all its references are filled in.
        panel.SetActive(false);
        guide = &panel.AddComponent<GuidController>();
        guide->guidPannel = panel;
        guide->mainControl = &mainControl;
        guide->sentence = &engine.CreateGameObject("sentence", &panel.transform()).AddComponent<UIText>();
        guide->btnContinue = Child(panel, "btnContinue");
        guide->btnSkip = Child(panel, "btnSkip");
        guide->adscall = Child(panel, "adscall");

        point.AddComponent<SphereCollider>().isTrigger = true;
        text = &point.AddComponent<GuideText>();
        text->sentenceList = {"Hello there.", "Second one!", "Bye."};
        text->particle = Child(point, "particle", true);
        text->guidController = guide;
        text->isMoneyRecieve = true;
        next.SetActive(false);
        text->nextPoint = {&next};
        engine.RunFrame(kFrame);
    }
    ~TutorialTest() override { PlayerPrefs::Use(nullptr); }

    GameObject* Child(GameObject& parent, const char* name, bool shown = false) {
        GameObject& o = engine.CreateGameObject(name, &parent.transform());
        o.SetActive(shown);
        return &o;
    }
    // Rounds to whole frames, so 0.045 s is 9 frames and float error cannot drop one.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.RunFrame(kFrame);
    }
    const std::string& Shown() const { return guide->sentence->text; }

    // Order matters here: the object references below are initialised by calls on engine, so
    // engine must come before them, and prefs must outlive both.
    MemoryStore prefs;
    Engine engine;
    GameObject& player = engine.CreateGameObject("Player");
    GameObject& mainControl = engine.CreateGameObject("mainControl");
    GameObject& point = engine.CreateGameObject("TutorialPoint");
    GameObject& next = engine.CreateGameObject("NextPoint");
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    GuidController* guide = nullptr;
    GuideText* text = nullptr;
};

// Coins go from 50 to 250 on entry and must still be 250 at the end, so the 200 is paid once and
// not again per sentence or on closing.
TEST_F(TutorialTest, PointStopsThePlayerPaysOnEntryAndTypesItsSentences) {
    text->OnTriggerEnter(*capsule);
    EXPECT_TRUE(GlobalConstant::isguide);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(Data::Instance().GetCoins(), 250);
    EXPECT_FALSE(text->particle->ActiveSelf());
    EXPECT_FALSE(point.GetComponent<SphereCollider>()->IsEnabled());  // it fires once
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_TRUE(guide->guidPannel->ActiveSelf());
    EXPECT_FALSE(mainControl.ActiveSelf());

    // Four intervals of 0.01 s fit in 0.045 s, which with the first letter makes five. Stopping
    // halfway between two letters keeps timing error from tipping the count.
    Seconds(0.045f);  // the first letter at once, then one every 0.01 s
    EXPECT_EQ(Shown(), "Hello");
    EXPECT_FALSE(guide->btnContinue->ActiveSelf());
    // The twelve letters need 0.11 s, and 0.125 s have now passed, so the sentence is complete and
    // the buttons have swapped.
    Seconds(0.08f);
    EXPECT_EQ(Shown(), "Hello there.");
    EXPECT_TRUE(guide->btnContinue->ActiveSelf());
    EXPECT_FALSE(guide->btnSkip->ActiveSelf());

    guide->ContinueButton();
    EXPECT_TRUE(guide->adscall->ActiveSelf());  // only as the second sentence starts, for 1 s
    Seconds(0.2f);
    EXPECT_EQ(Shown(), "Second one!");
    // Together with the 0.2 s above this makes 1.05 s, just past the one second that adscall stays
    // up.
    Seconds(0.85f);
    EXPECT_FALSE(guide->adscall->ActiveSelf());
    guide->ContinueButton();
    Seconds(0.1f);
    EXPECT_EQ(Shown(), "Bye.");
    EXPECT_FALSE(guide->adscall->ActiveSelf());
    EXPECT_TRUE(GlobalConstant::isguide);
    guide->ContinueButton();  // the third press closes
    EXPECT_FALSE(GlobalConstant::isguide);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(guide->guidPannel->ActiveSelf());
    EXPECT_TRUE(mainControl.ActiveSelf());
    EXPECT_EQ(guide->turn, 0);
    EXPECT_EQ(Data::Instance().GetCoins(), 250);
}

TEST_F(TutorialTest, SkipShowsTheWholeSentenceAndSwapsSkipForContinue) {
    text->OnTriggerEnter(*capsule);
    // About four of the twelve letters are out by now, so the skip lands in the middle of the
    // typing.
    Seconds(0.03f);
    EXPECT_TRUE(guide->btnSkip->ActiveSelf());
    guide->skipBtn();
    Seconds(0.01f);
    EXPECT_EQ(Shown(), "Hello there.");
    EXPECT_FALSE(guide->btnSkip->ActiveSelf());
    EXPECT_TRUE(guide->btnContinue->ActiveSelf());
    Seconds(0.2f);
    EXPECT_EQ(Shown(), "Hello there.");  // no typing carries on behind it
}

TEST_F(TutorialTest, ExitLetsThePlayerGoAndTheNextPointStartsAtItsFirstSentence) {
    text->OnTriggerEnter(*capsule);
    Seconds(0.2f);
    // Moves to the second sentence before leaving, so the exit has a turn to reset. The next list
    // holds a single sentence, and a turn left at 1 would point past its end.
    guide->ContinueButton();
    guide->ExitButton();
    EXPECT_FALSE(GlobalConstant::isguide);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(mainControl.ActiveSelf());
    guide->sentenceList = {"Next point."};
    guide->ShowText();
    Seconds(0.2f);
    EXPECT_EQ(Shown(), "Next point.");
}

TEST_F(TutorialTest, TypeWriterTypesItsLabelSixHundredthsOfASecondALetter) {
    GameObject& label = engine.CreateGameObject("Story");
    label.SetActive(false);
    auto& txt = label.AddComponent<UIText>();
    // The text must be in place before activation, because the component takes its sentence from
    // the label and at once cuts the label back to one letter.
    txt.text = std::string(50, 'x');
    label.AddComponent<TypeWriter>().txt = txt;
    label.SetActive(true);
    EXPECT_EQ(txt.text, "x");  // the first letter at once
    Seconds(1.5f);
    // 1.5 s hold 25 intervals of 0.06 s, plus the first letter. Another 1.5 s would make 51, so
    // the count ends at the full 50.
    EXPECT_EQ(txt.text.size(), 26u);
    Seconds(1.5f);
    EXPECT_EQ(txt.text.size(), 50u);
}

TEST(HelpTextTest, DrawsItsFourLinesOneUnderTheOther) {
    Engine engine;
    engine.AddService<UIService>();
    engine.CreateGameObject("Help").AddComponent<HelpText>();
    engine.RunFrame(1.0f / 60);
    const auto& labels = GUI::Commands();
    // ASSERT stops the test here on a wrong count, since the lines below index up to labels[3].
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].text, "Move mouse to move look-at point");
    EXPECT_EQ(labels[3].text, "Right-drag to zoom camera");
    for (size_t i = 1; i < labels.size(); ++i) EXPECT_GT(labels[i].rect.y, labels[i - 1].rect.y);
}

}  // namespace hc
