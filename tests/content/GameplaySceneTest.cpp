// The real gameplay scenes, run in-process with the game's services.
#include "GameplaySceneFixture.h"
#include "ads/AdMob_TQX.h"
#include "core/AIContoller.h"
#include "core/GameController.h"
#include "core/GlobalConstantFields.h"
#include "hud/GameUI.h"
#include "platform/ads/AdCallLog.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UIText.h"

namespace hc {
namespace {

using GameplaySceneTest = testing::GameplaySceneFixture;

TEST_F(GameplaySceneTest, BothGameplayScenesStartPlay) {
    for (const char* scene : {"GamePlay", "GamePlay 2"}) {
        SCOPED_TRACE(scene);
        engine.LoadScene(scene);
        Frames(2);
        EXPECT_EQ(engine.ActiveScene().name, scene);
        EXPECT_NE(engine.FindWithTag("Player"), nullptr);
        EXPECT_NE(engine.Find("Env"), nullptr);
        ASSERT_TRUE(GameUI::Instance);
        ASSERT_TRUE(AIContoller::manager);
        EXPECT_TRUE(AIContoller::manager->player);  // the player camera's transform
    }
}

TEST_F(GameplaySceneTest, GameOverTypesTheMessageThenTheLevelReloads) {
    engine.LoadScene("GamePlay");
    Frames(2);
    engine.TakeLoadRequests();
    AdCallLog::Take();
    GameController::Instance->GameOver();
    Frames(180);  // the panel comes on after 3 s
    GameObject* message = engine.Find("GameOverText");
    auto* text = message ? message->GetComponent<UIText>() : nullptr;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "G");  // the first letter shows at once
    auto calls = AdCallLog::Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "admob.destroyBanner"), calls.end());
    Frames(12 * 8);  // 0.2 s per letter
    EXPECT_EQ(text->text, "GAME OVER");
    Frames(84);  // the delayed game over loads "GamePlay" 6 s after the call
    EXPECT_EQ(engine.TakeLoadRequests(), std::vector<std::string>{"GamePlay"});
}

TEST_F(GameplaySceneTest, StatusOverlayShowsCountsAndFrameRate) {
    engine.LoadScene("GamePlay");
    Frames(30);
    // Traffic fills its cap within these frames; the overlay shows whatever the counts are.
    AIContoller::manager->currentVehicles = 5;
    AIContoller::manager->currentHumans = 3;
    Frames(1);
    // The overlay's labels, whatever else the GUI pass draws (the crosshair).
    std::vector<std::string> labels;
    const GUICommand* humans = nullptr;
    for (const GUICommand& c : GUI::Commands()) {
        if (c.kind != GUICommandKind::Label || c.rect.x != 10) continue;
        labels.push_back(c.text);
        if (labels.size() == 2) humans = &c;
    }
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0], "Max Vehicles: 5/8");
    EXPECT_EQ(labels[1], "Max Humans: 3/8");
    // The meter samples ten times a second; one decimal.
    ASSERT_EQ(labels[2].rfind("FPS: ", 0), 0u);
    EXPECT_EQ(labels[2][labels[2].size() - 2], '.');
    EXPECT_NEAR(std::stof(labels[2].substr(5)), 55, 6);
    EXPECT_EQ(humans->rect.y, 60);
    EXPECT_EQ(humans->rect.width, 200);
    EXPECT_EQ(humans->textColor, (Color{0, 0, 0, 1}));
    // Under the black text a pale backing, so it reads over dark walls too.
    const GUICommand* backing = nullptr;
    for (const GUICommand& c : GUI::Commands()) {
        if (&c == humans) break;
        if (c.kind == GUICommandKind::Texture && c.rect.x <= 10 && c.rect.y <= 30 &&
            c.rect.x + c.rect.width >= 170 && c.rect.y + c.rect.height >= 120) {
            backing = &c;
        }
    }
    ASSERT_NE(backing, nullptr);
    EXPECT_GT(backing->tint.r + backing->tint.g + backing->tint.b, 2.4f);
    EXPECT_GE(backing->tint.a, 0.4f);
}

TEST_F(GameplaySceneTest, TheRKeyReloadsTheCurrentScene) {
    engine.LoadScene("GamePlay 2");
    Frames(2);
    engine.TakeLoadRequests();
    engine.GetService<InputService>()->TapKey(KeyCode::R);
    Frames(1);
    EXPECT_EQ(engine.TakeLoadRequests(), std::vector<std::string>{"GamePlay 2"});
}

}  // namespace
}  // namespace hc
