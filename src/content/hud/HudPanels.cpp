/*
 * Builds the screens that cover play (pause, help, out of ammo and game over) and a small welcome
 * card on the main layer. Pause, help and out of ammo follow one path: Modal makes a hidden,
 * dimmed screen with a card, CardButton stacks buttons on the card, and Focus picks the first
 * selected button and the action for cancel. The game-over screen is put together directly,
 * without a card. The builders store their object in GameUI, and the buttons made here report to
 * btnClick by name.
 */
#include "content/hud/HudParts.h"
#include "content/hud/HudWidgets.h"
#include "content/menu/MoreGamesPanels.h"
#include "core/GameOvertTextType.h"
#include "hud/GameUI.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocusScope.h"
#include "platform/ui/UIText.h"

namespace hc::HudParts {

namespace {

using HudWidgets::Place;

const Color kDim{0, 0, 0, 0.55f};

// A dimmed screen with a card in the middle; hidden until its button opens it.
GameObject& Modal(Engine& engine, GameObject& canvas, const std::string& name, Vector2 cardSize,
                  const std::string& title, GameObject*& card) {
    // The screen is returned and the card comes back through the reference. Callers store the
    // screen, because hiding it hides the card, and place their widgets on the card.
    GameObject& screen = HudWidgets::Fill(engine, canvas, name, kDim);
    screen.SetActive(false);
    card = &HudWidgets::Panel(engine, screen, name + "Card", {{0.5f, 0.5f}, {0, 0}, cardSize});
    // The title takes 18 to 70 below the card's top edge, so content has to start lower than that.
    HudWidgets::Label(engine, *card, "Title", {{0.5f, 1}, {0, -18}, {cardSize.x - 40, 52}}, title, 40);
    return screen;
}

// The y offset is measured from the card's top edge and so is negative. Buttons are 64 high; steps
// of 80, as on the pause card (-96, -176, -256), leave gaps of 16.
UIButton& CardButton(Engine& engine, GameObject& card, const std::string& name, float y,
                     const std::string& text, UIAction action, Color color = HudWidgets::kButtonColor) {
    return HudWidgets::Button(engine, card, name, {{0.5f, 1}, {0, y}, {320, 64}}, text, std::move(action), 28,
                              color);
}

// Without this scope the screen would have no starting button for keys and pad, and no cancel
// action. The modal flag is left at its default, while the main layer turns its own off.
UIFocusScope& Focus(GameObject& screen, UIButton& first, UIAction cancel) {
    auto& scope = screen.AddComponent<UIFocusScope>();
    scope.firstSelected = first;
    scope.onCancel.AddListener(std::move(cancel));
    return scope;
}

void BuildPause(Engine& engine, GameObject& canvas, GameUI& hud) {
    GameObject* card = nullptr;
    // Modal sets the card pointer, so it has to run before the card is used.
    GameObject& screen = Modal(engine, canvas, "pausePannel", {420, 380}, "PAUSED", card);
    hud.panels.pausePannel = screen;
    auto& resume = CardButton(engine, *card, "btnResume", -96, "RESUME",
                              UIAction::Bind(hud, &GameUI::btnClick, "btnResume"));
    CardButton(engine, *card, "btnRestart", -176, "RESTART",
               UIAction::Bind(hud, &GameUI::btnClick, "btnRestart"));
    CardButton(engine, *card, "btnMainMenu", -256, "MAIN MENU",
               UIAction::Bind(hud, &GameUI::btnClick, "btnMainMenu"), Color{0.45f, 0.45f, 0.5f, 0.95f});
    // Cancel sends the same name as RESUME, so both leave the pause in the same way.
    Focus(screen, resume, UIAction::Bind(hud, &GameUI::btnClick, "btnResume"));
}

void BuildHelp(Engine& engine, GameObject& canvas, GameUI& hud) {
    GameObject* card = nullptr;
    GameObject& screen = Modal(engine, canvas, "helpPannel", {760, 500}, "HOW TO PLAY", card);
    hud.panels.helpPannel = screen;
    // The text box covers 86 to 386 below the top and the button starts at 400. Added lines must
    // fit the 300 units or they run towards the button.
    HudWidgets::Label(engine, *card, "HelpText", {{0.5f, 1}, {0, -86}, {680, 300}},
                      "Walk with WASD or the left stick, sprint with Shift while the stamina lasts.\n"
                      "Punch with X and kick with Z; with a gun, aim and fire with V.\n"
                      "Money bags dropped in the streets pay coins; spend them at the gun shops.\n"
                      "Press F next to a car or a bike to get in, and again to get out.\n"
                      "Esc pauses; Tab moves between the buttons, Enter presses.",
                      22, 0);
    auto& gotIt = CardButton(engine, *card, "btnGotIt", -400, "GOT IT",
                             UIAction::Bind(hud, &GameUI::btnClick, "btnGotIt"));
    Focus(screen, gotIt, UIAction::Bind(hud, &GameUI::btnClick, "btnGotIt"));
}

void BuildAmmoOut(Engine& engine, GameObject& canvas, GameUI& hud) {
    GameObject* card = nullptr;
    GameObject& screen = Modal(engine, canvas, "AmmoOutPannel", {560, 360}, "OUT OF AMMO", card);
    hud.panels.AmmoOutPannel = screen;
    HudWidgets::Label(engine, *card, "Offer", {{0.5f, 1}, {0, -84}, {500, 60}},
                      "Watch a video to get 10 rounds.", 24);
    // Selected first, while cancel below is bound to the refusal: confirming at once accepts the
    // offer, backing out declines it. The amount 10 is written in the offer and on this button and
    // is not passed to the handler, so a changed amount means editing both texts.
    auto& watch =
        CardButton(engine, *card, "btnWatchVideo", -170, "WATCH VIDEO  +10",
                   UIAction::Bind(hud, &GameUI::btnClick, "btnWatchVideo"), Color{0.15f, 0.6f, 0.3f, 0.95f});
    CardButton(engine, *card, "btnCancel", -250, "NO THANKS",
               UIAction::Bind(hud, &GameUI::btnClick, "btnCancel"), Color{0.45f, 0.45f, 0.5f, 0.95f});
    Focus(screen, watch, UIAction::Bind(hud, &GameUI::btnClick, "btnCancel"));
}

void BuildGameOver(Engine& engine, GameObject& canvas, GameUI& hud) {
    GameObject& screen = HudWidgets::Fill(engine, canvas, "gameOver", Color{0.25f, 0, 0, 0.6f});
    screen.SetActive(false);
    hud.panels.gameOver = screen;
    // No first button and no cancel listener are set here, so cancel has no action of its own on
    // this screen.
    screen.AddComponent<UIFocusScope>();  // on top of the HUD, so Escape no longer pauses a finished play
    UIText& text = HudWidgets::Label(engine, screen, "GameOverText", {{0.5f, 0.5f}, {0, 20}, {900, 120}},
                                     "GAME OVER", 96);
    text.color = Color{1, 0.25f, 0.2f, 1};
    // The component sits on the label's own object and is given the label whose text it works on.
    text.gameObject().AddComponent<GameOvertTextType>().txt = text;
    HudWidgets::Label(engine, screen, "GameOverHint", {{0.5f, 0.5f}, {0, -70}, {900, 40}},
                      "The city waits for your return...", 24)
        .color = Color{1, 1, 1, 0.8f};
    AddMoreGamesForEnd(engine, screen);
}

void BuildFirstPlayPicture(Engine& engine, GameObject& mainLayer, GameUI& hud) {
    // Child of the main layer and without a focus scope, so the HUD's own scope stays in charge
    // while it shows. It is not hidden here, unlike the modal screens.
    GameObject& card = HudWidgets::Panel(engine, mainLayer, "toturailImg", {{0.5f, 1}, {0, -90}, {420, 200}});
    hud.toturailImg = card;
    HudWidgets::Label(engine, card, "Title", {{0.5f, 1}, {0, -10}, {390, 40}}, "WELCOME", 28);
    HudWidgets::Label(engine, card, "Text", {{0.5f, 1}, {0, -50}, {390, 80}},
                      "Walk into the glowing points to learn the city. Press ? for the controls.", 20, 1);
    // Anchored to the card's bottom edge, 14 to 70 above it. That is 130 to 186 below the top,
    // directly under the text, which ends at 130.
    HudWidgets::Button(engine, card, "btnToturail", {{0.5f, 0}, {0, 14}, {200, 56}}, "OK",
                       UIAction::Bind(hud, &GameUI::btnClick, "btnToturail"), 26);
}

}  // namespace

// On the canvas the later screens lie over the earlier ones, so game over comes last to cover the
// others. The welcome card belongs to the main layer and its place in this order does not matter
// to them.
void BuildPanels(Engine& engine, GameObject& canvas, GameObject& mainLayer, GameUI& hud) {
    BuildFirstPlayPicture(engine, mainLayer, hud);
    BuildHelp(engine, canvas, hud);
    BuildAmmoOut(engine, canvas, hud);
    BuildPause(engine, canvas, hud);
    BuildGameOver(engine, canvas, hud);
}

}  // namespace hc::HudParts
