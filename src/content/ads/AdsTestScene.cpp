/*
 * Builds a test screen with three columns of buttons: menu and selection, play, and ads by
 * network. Each column object carries the component whose methods its buttons call, and that
 * component is then given the panels it works with. The menu column has to be built before the
 * play column, because it adds the shared ad services and the play column only attaches sequencers
 * to its own panels.
 */
#include "content/ads/AdsTestScene.h"

#include <string>
#include <utility>
#include <vector>

#include "ads/AdsCaller_TQX.h"
#include "ads/AdsTestScreens.h"
#include "ads/DestroyAdsLoadPannel.h"
#include "ads/ShowAds_TQX.h"
#include "content/ads/AdObjects.h"
#include "content/hud/HudWidgets.h"
#include "content/menu/MenuLook.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace hc {

namespace {
using HudWidgets::Place;

// Columns are placed at x 20, 440 and 860, a step of 420, so this width leaves 20 between
// neighbours. A wider column needs new x values in the three screen functions.
constexpr float kAdsTestColumnWidth = 400;
// The distance from one button to the next. Buttons are 6 less in height, 38, which leaves the gap
// between them.
constexpr float kAdsTestRowHeight = 44;

// Returns the column so that the caller can put its screen component on it and use it as the
// parent of buttons and panels. The title becomes a child named after the column, for example
// "ShowAdsTitle".
GameObject& AdsTestColumn(Engine& engine, GameObject& canvas, const std::string& name, float x,
                          const std::string& title) {
    GameObject& column =
        HudWidgets::Panel(engine, canvas, name, {{0, 1}, {x, -20}, {kAdsTestColumnWidth, 680}});
    HudWidgets::Label(engine, column, name + "Title", {{0.5f, 1}, {0, -8}, {kAdsTestColumnWidth, 36}}, title,
                      24);
    return column;
}

// A panel that shows its name while it is on; switched off at the start.
GameObject& AdsTestShownPanel(Engine& engine, GameObject& parent, const std::string& name, float y, bool on) {
    GameObject& panel = HudWidgets::Panel(
        engine, parent, name, {{0.5f, 0}, {0, y}, {kAdsTestColumnWidth - 40, 36}}, MenuLook::kAccent);
    HudWidgets::Label(engine, panel, name + "Text", {{0.5f, 0.5f}, {0, 0}, {kAdsTestColumnWidth - 40, 36}},
                      name + " on", 20);
    // Comes after the label is attached, so the panel is complete before its starting state is
    // set. For "gameOn" the label reads "gameOn on".
    panel.SetActive(on);
    return panel;
}

// Stacks one button per pair downwards from `top`. The handlers must be methods of T without
// arguments or result, and each button is bound to `target`, so that component has to belong to
// the screen the buttons are on. The name serves as both object name and caption.
template <class T>
void AdsTestButtons(Engine& engine, GameObject& column, T& target,
                    const std::vector<std::pair<const char*, void (T::*)()>>& buttons, float top) {
    float y = top;
    for (const auto& [name, handler] : buttons) {
        HudWidgets::Button(engine, column, name,
                           {{0.5f, 1}, {0, y}, {kAdsTestColumnWidth - 40, kAdsTestRowHeight - 6}}, name,
                           UIAction::Bind(target, handler), 20);
        // Offsets are measured from the column's top edge, so going down means subtracting: a
        // start of -60 gives -60, -104, -148. The 13 network buttons start at -50 and the last
        // sits at -578, which leaves little of the 680 high column for more.
        y -= kAdsTestRowHeight;
    }
}

// The main-menu panel starts on and the selection panel off, matching a menu that has just opened.
void AdsTestMenuScreen(Engine& engine, GameObject& canvas) {
    GameObject& column = AdsTestColumn(engine, canvas, "AdsTest", 20, "Menu and selection");
    auto& screen = column.AddComponent<AdsTest_TQX>();
    AdsTestButtons<AdsTest_TQX>(engine, column, screen,
                                {{"BtnMainMenu", &AdsTest_TQX::BtnMainMenu},
                                 {"BtnSelection", &AdsTest_TQX::BtnSelection},
                                 {"BtnGamePlay", &AdsTest_TQX::BtnGamePlay}},
                                -60);
    GameObject& menu = AdsTestShownPanel(engine, column, "MainMenuPannel", 70, true);
    GameObject& selection = AdsTestShownPanel(engine, column, "selectionPannel", 20, false);
    // The component gets the same two panels that receive the sequencers below, so the panels its
    // buttons act on are the ones that ask for ads.
    screen.MainMenuPannel = menu;
    screen.selectionPannel = selection;
    // Besides the two sequencers this adds the ad services for the entire test scene.
    AddMenuAdObjects(engine, menu, selection);
}

// Only the gameOn panel starts on. The four status panels are stacked from the bottom edge at 20,
// 70, 120 and 170; being 36 high, they keep 14 between them.
void AdsTestPlayScreen(Engine& engine, GameObject& canvas) {
    GameObject& column = AdsTestColumn(engine, canvas, "GamePlayTest", 440, "Play");
    auto& screen = column.AddComponent<GamePlayTest_TQX>();
    AdsTestButtons<GamePlayTest_TQX>(engine, column, screen,
                                     {{"btnPause", &GamePlayTest_TQX::btnPause},
                                      {"btnGameOver", &GamePlayTest_TQX::btnGameOver},
                                      {"btnGameSuccess", &GamePlayTest_TQX::btnGameSuccess},
                                      {"btnBack", &GamePlayTest_TQX::btnBack},
                                      {"btnBackMainMenu", &GamePlayTest_TQX::btnBackMainMenu}},
                                     -60);
    screen.gameOn = AdsTestShownPanel(engine, column, "gameOn", 170, true);
    GameObject& pause = AdsTestShownPanel(engine, column, "pasuePannel", 120, false);
    GameObject& over = AdsTestShownPanel(engine, column, "gameOverPannel", 70, false);
    GameObject& success = AdsTestShownPanel(engine, column, "gameSuccessPannel", 20, false);
    screen.pasuePannel = pause;
    screen.gameOverPannel = over;
    screen.gameSuccessPannel = success;
    // The sequencers are attached directly here, since the gameplay helper looks for a GameUI on
    // the canvas and would also add the services again.
    pause.AddComponent<AdsCaller_TQX>().adLocation = AdLocation::Pause;
    over.AddComponent<AdsCaller_TQX>().adLocation = AdLocation::GameEnd;
    // Success and game over share one location, so both count as the end of a game to the
    // sequencer.
    success.AddComponent<AdsCaller_TQX>().adLocation = AdLocation::GameEnd;
}

// The longest column: the buttons call the networks' methods one by one, and two small sub-panels
// at the bottom hold the video and reward choices.
void AdsTestAdPanel(Engine& engine, GameObject& canvas) {
    GameObject& column = AdsTestColumn(engine, canvas, "ShowAds", 860, "Ads by network");
    auto& ads = column.AddComponent<ShowAds_TQX>();
    AdsTestButtons<ShowAds_TQX>(engine, column, ads,
                                {{"ChartBoostMMEnd", &ShowAds_TQX::ChartBoostMMEnd},
                                 {"ChartBoostGLEnd", &ShowAds_TQX::ChartBoostGLEnd},
                                 {"ChartBoostStatic", &ShowAds_TQX::ChartBoostStatic},
                                 {"ChartBoost", &ShowAds_TQX::ChartBoost},
                                 {"AdMobBanner", &ShowAds_TQX::AdMobBanner},
                                 {"AdMobInterstitial", &ShowAds_TQX::AdMobInterstitial},
                                 {"HideAdMobBanner", &ShowAds_TQX::HideAdMobBanner},
                                 {"DestroyAdMobBanner", &ShowAds_TQX::DestroyAdMobBanner},
                                 {"ShowAppLovin", &ShowAds_TQX::ShowAppLovin},
                                 {"ShowAppLovinBanner", &ShowAds_TQX::ShowAppLovinBanner},
                                 {"HideAppLovinBanner", &ShowAds_TQX::HideAppLovinBanner},
                                 {"EnableSimple", &ShowAds_TQX::EnableSimple},
                                 {"EnableRewarded", &ShowAds_TQX::EnableRewarded}},
                                -50);
    // The sub-panels hold the buttons that close them again.
    GameObject& simple =
        HudWidgets::Panel(engine, column, "simple", {{0.5f, 0}, {0, 12}, {kAdsTestColumnWidth - 20, 50}});
    // Takes the same place and size as the simple panel, so the two would cover each other if both
    // were on.
    GameObject& rewarded =
        HudWidgets::Panel(engine, column, "rewarded", {{0.5f, 0}, {0, 12}, {kAdsTestColumnWidth - 20, 50}});
    // Two buttons of 176 with an inset of 8 at each side take 368 of the panel's 380.
    HudWidgets::Button(engine, simple, "ShowVideoAds", {{0, 0.5f}, {8, 0}, {176, 38}}, "ShowVideoAds",
                       UIAction::Bind(ads, &ShowAds_TQX::ShowVideoAds), 18);
    HudWidgets::Button(engine, simple, "ShowVungle", {{1, 0.5f}, {-8, 0}, {176, 38}}, "ShowVungle",
                       UIAction::Bind(ads, &ShowAds_TQX::ShowVungle), 18);
    // Three buttons share this row, so they are narrower: 3 times 118 plus the two insets is 370
    // of 380.
    HudWidgets::Button(engine, rewarded, "ShowVideoAdsRewardedAd", {{0, 0.5f}, {8, 0}, {118, 38}},
                       "Video reward", UIAction::Bind(ads, &ShowAds_TQX::ShowVideoAdsRewardedAd), 16);
    HudWidgets::Button(engine, rewarded, "ShowAppLovinRewarded", {{0.5f, 0.5f}, {0, 0}, {118, 38}},
                       "Lovin reward", UIAction::Bind(ads, &ShowAds_TQX::ShowAppLovinRewarded), 16);
    HudWidgets::Button(engine, rewarded, "ShowRewardedAd", {{1, 0.5f}, {-8, 0}, {118, 38}}, "Any reward",
                       UIAction::Bind(ads, &ShowAds_TQX::ShowRewardedAd), 16);
    // Both start off, and the component receives them below so that its methods can reach them.
    simple.SetActive(false);
    rewarded.SetActive(false);
    ads.simple = simple;
    ads.rewarded = rewarded;
}
}  // namespace

// The ad column needs no services call of its own, because the menu screen has run by then.
void BuildAdsTestScene(Engine& engine) {
    GameObject& rig = engine.CreateGameObject("Main Camera");
    rig.tag = "MainCamera";
    rig.AddComponent<Camera>();
    GameObject& canvas = MenuLook::Canvas(engine, "AdsTestCanvas");
    HudWidgets::Fill(engine, canvas, "Backdrop", MenuLook::kBackdrop);
    AdsTestMenuScreen(engine, canvas);
    AdsTestPlayScreen(engine, canvas);
    AdsTestAdPanel(engine, canvas);
    // The loading panel fills the canvas and starts on, unlike the sub-panels; the component added
    // last is attached to this panel itself, not to the canvas.
    GameObject& loading = HudWidgets::Fill(engine, canvas, "AdsLoadPannel", MenuLook::kDim);
    HudWidgets::Label(engine, loading, "AdsLoadText", {{0.5f, 0.5f}, {0, 0}, {600, 60}}, "Loading ads...",
                      30);
    loading.AddComponent<DestroyAdsLoadPannel>();
}

}  // namespace hc
