/*
 * Builds the screen that offers coins for watching videos, with one row per offer and an error
 * card for a missing connection. BuildVideoStore puts the WatchVideoStore component on a holder of
 * its own, then creates the hidden screen and hands its labels to the component. All the buttons
 * report to the same BtnClick and differ only in the string they pass.
 */
#include <string>

#include "content/hud/HudWidgets.h"
#include "content/stores/StoreParts.h"
#include "hud/GameUI.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "screens/TouchControlsHider.h"
#include "screens/WatchVideoStore.h"

namespace hc::StoreParts {

namespace {

// Hidden until needed, and a child of the store screen, so it can only be seen while that is open.
// The OK button and Esc send the same string.
GameObject& ErrorPanel(Engine& engine, GameObject& screen, WatchVideoStore& videos) {
    GameObject& dim = HudWidgets::Fill(engine, screen, "erroPanel", kDim);
    dim.SetActive(false);
    GameObject& card = HudWidgets::Panel(engine, dim, "erroPanelCard", {{0.5f, 0.5f}, {0, 0}, {600, 250}});
    HudWidgets::Label(engine, card, "Message", {{0.5f, 1}, {0, -24}, {560, 110}},
                      "NO INTERNET CONNECTION\nVideos need the network.", 30);
    UIButton& ok = HudWidgets::Button(engine, card, "btnErrorOk", {{0.5f, 0}, {0, 24}, {260, 64}}, "OK",
                                      UIAction::Bind(videos, &WatchVideoStore::BtnClick, "btnErrorOk"), 28);
    Focus(dim, ok, UIAction::Bind(videos, &WatchVideoStore::BtnClick, "btnErrorOk"));
    return dim;
}

}  // namespace

WatchVideoStore& BuildVideoStore(Engine& engine, GameObject& canvas, GameUI& hud) {
    // Active through play: the reward code finds the screen among active objects.
    auto& videos =
        engine.CreateGameObject("WatchVideoStore", &canvas.transform()).AddComponent<WatchVideoStore>();
    // Copied from the HUD here, so the GameUI must already have its main layer.
    videos.mainPannel = hud.panels.mainPannel;

    GameObject& screen = HudWidgets::Fill(engine, canvas, "videoStore", kDim);
    screen.SetActive(false);
    // The component refers to the screen but doesn't sit on it, so it stays active when the screen
    // is hidden.
    videos.videoStore = screen;
    screen.AddComponent<TouchControlsHider>();
    GameObject& card =
        HudWidgets::Panel(engine, screen, "VideoStoreCard", {{0.5f, 0.5f}, {0, 0}, {860, 560}});
    HudWidgets::Label(engine, card, "Title", {{0.5f, 1}, {0, -14}, {500, 56}}, "FREE COINS", 44);
    HudWidgets::Label(engine, card, "CoinsLabel", {{1, 1}, {-160, -24}, {90, 40}}, "COINS", 22, 5);
    // The zeros here and in the rows only hold the place; the labels are kept so that the real
    // numbers can be written into them.
    videos.money = HudWidgets::Label(engine, card, "money", {{1, 1}, {-30, -24}, {130, 40}}, "0", 30, 5);
    videos.money->color = kCoinColor;
    HudWidgets::Label(engine, card, "Hint", {{0.5f, 1}, {0, -70}, {800, 34}},
                      "Watch the videos of an offer to the end to collect its coins.", 22)
        .color = Color{1, 1, 1, 0.8f};

    UIButton* first = nullptr;
    // The two counter fields have a slot for each offer and are set by index, while rewardText
    // grows by one per pass. All three line up only if the list is empty at the start and the loop
    // runs once.
    for (int i = 0; i < WatchVideoStore::kOffers; ++i) {
        const auto n = static_cast<size_t>(i);
        // Rows are 86 apart and 74 high, so 12 stays free between them: the first is at -116, the
        // second at -202. The object names count from 1, the index from 0.
        GameObject& row =
            HudWidgets::Panel(engine, card, "Offer" + std::to_string(i + 1),
                              {{0.5f, 1}, {0, -116.0f - 86.0f * i}, {800, 74}}, Color{1, 1, 1, 0.06f});
        HudWidgets::Label(engine, row, "Watched", {{0, 0.5f}, {20, 0}, {110, 60}}, "WATCHED", 20, 3);
        videos.watchvideoCount[n] =
            HudWidgets::Label(engine, row, "watchvideoCount", {{0, 0.5f}, {132, 0}, {50, 60}}, "0", 32, 5);
        HudWidgets::Label(engine, row, "Of", {{0, 0.5f}, {186, 0}, {20, 60}}, "/", 32);
        videos.TotalWatchVideoText[n] = HudWidgets::Label(engine, row, "TotalWatchVideoText",
                                                          {{0, 0.5f}, {210, 0}, {60, 60}}, "0", 32, 3);
        HudWidgets::Label(engine, row, "Pays", {{0, 0.5f}, {300, 0}, {90, 60}}, "PAYS", 20, 3);
        UIText& reward =
            HudWidgets::Label(engine, row, "rewardText", {{0, 0.5f}, {380, 0}, {130, 60}}, "0", 32, 3);
        reward.color = kCoinColor;
        videos.rewardText.push_back(reward);
        // Offer 0 becomes \"watc1\". The string is both the object's name and what BtnClick is
        // told, so its spelling has to stay as BtnClick expects it.
        const std::string name = "watc" + std::to_string(i + 1);
        UIButton& watch =
            HudWidgets::Button(engine, row, name, {{1, 0.5f}, {-12, 0}, {220, 58}}, "WATCH",
                               UIAction::Bind(videos, &WatchVideoStore::BtnClick, name), 26, kBuyColor);
        // Remembers the top row's button as the place where the focus starts.
        if (!first) first = &watch;
    }
    HudWidgets::Button(engine, card, "btnCancel", {{0.5f, 0}, {0, 22}, {260, 64}}, "CLOSE",
                       UIAction::Bind(videos, &WatchVideoStore::BtnClick, "btnCancel"), 28, kGreyColor);
    // Needs at least one offer, because first is used without a test. Esc does the same as CLOSE.
    Focus(screen, *first, UIAction::Bind(videos, &WatchVideoStore::BtnClick, "btnCancel"));
    // The error card brings its own focus scope, separate from the screen's.
    videos.erroPanel = ErrorPanel(engine, screen, videos);
    return videos;
}

}  // namespace hc::StoreParts
