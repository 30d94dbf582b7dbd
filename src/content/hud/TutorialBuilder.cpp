/*
 * Builds the tutorial in two halves that meet in one GuidController: a hidden panel on the HUD
 * canvas and a row of trigger points in the world. BuildTutorial makes the panel first, because
 * the points are handed its controller, then walks the stops in order and appends each new point
 * to the nextPoint list of the one before. Positions, sentences and coin flags come from one
 * static table, so another stop needs just another entry there.
 */
#include "content/hud/TutorialBuilder.h"

#include <string>
#include <vector>

#include "content/effects/MaterialCache.h"
#include "content/hud/HudWidgets.h"
#include "hud/GameUI.h"
#include "hud/GuidController.h"
#include "hud/GuideText.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocusScope.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace {

// The order of the entries in TutorialStops is the order in which the points are chained.
struct TutorialStop {
    // Metres along the spawn heading, then to its right: off to the left, so a player who walks
    // straight on or looks around the plaza first reaches the first point by choice.
    Vector2 ahead;
    // Handed on as GuideText::isMoneyRecieve. No amount goes with it: the 200 in the second stop's
    // sentence is wording, to be kept in step with what is paid.
    bool pays;
    std::vector<std::string> sentences;
};

const std::vector<TutorialStop>& TutorialStops() {
    static const std::vector<TutorialStop> stops = {
        {{3, -6},
         false,
         {"Welcome to Harbor City. Walk with WASD or the left stick.",
          "Hold Shift to sprint. Sprinting uses stamina, which comes back while you walk.",
          "Glowing points like this one teach you the city. Follow them."}},
        {{12, -8},
         true,
         {"Punch with X and kick with Z. People fight back, run away or call the police.",
          "Money bags fall where people drop them: pick them up for coins. Here are 200 to start."}},
        {{22, -5},
         false,
         {"Spend coins at the gun shops of the city, then press V to aim and fire.",
          "Press the map button to see the whole city. Good luck!"}},
    };
    return stops;
}

GameObject& GuidePoint(Engine& engine, const TutorialStop& stop, Vector3 at, GuidController& guide) {
    GameObject& point = engine.CreateGameObject("TutorialPoint");
    point.transform().SetPosition(at);
    // With its centre 1 m up and a radius of 1.6 m, the trigger spans heights from -0.6 to 2.6 m
    // around the point. The first stop lies about 6.7 m from the spawn, so it can't fire there.
    auto& trigger = point.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.6f;
    trigger.center = {0, 1, 0};
    GameObject& glow = engine.CreateGameObject("Glow", &point.transform());
    glow.transform().SetLocalScale({1.4f, 0.05f, 1.4f});
    glow.transform().SetLocalPosition({0, 0.08f, 0});
    glow.AddComponent<MeshRenderer>(MeshPrimitives::Cylinder(), MaterialCache::Glow(Color{0.3f, 0.9f, 1, 1}));
    GameObject& beam = engine.CreateGameObject("Beam", &glow.transform());
    // The beam inherits the flat scale of the glow: 50 * 0.05 gives a vertical scale of 2.5, the
    // offset 25 becomes 1.25 m, and the width is 0.35 * 1.4 = 0.49. Changing the glow's scale
    // changes the beam too.
    beam.transform().SetLocalScale({0.35f, 50, 0.35f});
    beam.transform().SetLocalPosition({0, 25, 0});
    beam.AddComponent<MeshRenderer>(MeshPrimitives::Cylinder(),
                                    MaterialCache::Transparent(Color{0.3f, 0.9f, 1, 0.35f}));
    auto& text = point.AddComponent<GuideText>();
    text.sentenceList = stop.sentences;
    // The beam is a child of the glow, so switching this one object off hides both.
    text.particle = glow;
    text.guidController = guide;
    text.isMoneyRecieve = stop.pays;
    return point;
}

GuidController& GuidePanel(Engine& engine, GameObject& canvas) {
    using HudWidgets::Place;
    GameObject& panel = HudWidgets::Panel(engine, canvas, "guidPannel", {{0.5f, 0}, {0, 64}, {860, 200}});
    panel.SetActive(false);
    auto& guide = panel.AddComponent<GuidController>();
    guide.guidPannel = panel;
    // GameUI has to be on the canvas before the tutorial is built; without it mainControl stays
    // unset.
    if (auto* hud = canvas.GetComponent<GameUI>()) guide.mainControl = hud->panels.mainPannel;
    guide.sentence = HudWidgets::Label(engine, panel, "sentence", {{0, 1}, {24, -20}, {812, 110}}, "", 26, 0);
    // CONTINUE and SKIP occupy the same rectangle, so just one of them may be active at a time.
    // The panel starts with SKIP showing and CONTINUE hidden.
    auto& next = HudWidgets::Button(engine, panel, "btnContinue", {{1, 0}, {-20, 16}, {200, 52}}, "CONTINUE",
                                    UIAction::Bind(guide, &GuidController::ContinueButton), 22);
    next.gameObject().SetActive(false);
    guide.btnContinue = next.gameObject();
    auto& skip = HudWidgets::Button(engine, panel, "btnSkip", {{1, 0}, {-20, 16}, {200, 52}}, "SKIP",
                                    UIAction::Bind(guide, &GuidController::skipBtn), 22,
                                    Color{0.45f, 0.45f, 0.5f, 0.95f});
    guide.btnSkip = skip.gameObject();
    auto& exit = HudWidgets::Button(engine, panel, "btnExitGuide", {{0, 0}, {20, 16}, {160, 52}}, "CLOSE",
                                    UIAction::Bind(guide, &GuidController::ExitButton), 22,
                                    Color{0.45f, 0.45f, 0.5f, 0.95f});
    // A short note over the panel when the second sentence starts.
    GameObject& note = HudWidgets::Panel(engine, panel, "adscall", {{0.5f, 1}, {0, 48}, {420, 40}},
                                         Color{0.15f, 0.6f, 0.3f, 0.95f});
    HudWidgets::Label(engine, note, "Text", {{0.5f, 0.5f}, {0, 0}, {420, 40}}, "Coins also come from videos",
                      20);
    note.SetActive(false);
    guide.adscall = note;
    auto& scope = panel.AddComponent<UIFocusScope>();
    // CLOSE gets the first focus, and cancel runs the same ExitButton, so keyboard and pad players
    // can leave at once.
    scope.firstSelected = exit;
    scope.onCancel.AddListener(UIAction::Bind(guide, &GuidController::ExitButton));
    return guide;
}

}  // namespace

void BuildTutorial(Engine& engine, GameObject& canvas, Vector3 spawn, float heading) {
    GuidController& guide = GuidePanel(engine, canvas);
    // Turns the table's offsets into world positions. With heading 0, forward is +z and right is
    // +x, so the stop {3, -6} lands at spawn + (-6, 0, 3).
    const Vector3 forward = Rot::Euler(0, heading, 0) * Vector3{0, 0, 1};
    const Vector3 right = Rot::Euler(0, heading, 0) * Vector3{1, 0, 0};
    GameObject* previous = nullptr;
    for (const TutorialStop& stop : TutorialStops()) {
        GameObject& point =
            GuidePoint(engine, stop, spawn + forward * stop.ahead.x + right * stop.ahead.y, guide);
        // Only the first point has no predecessor and stays active. The last one keeps an empty
        // nextPoint, which ends the chain.
        if (previous) {
            point.SetActive(false);
            previous->GetComponent<GuideText>()->nextPoint.push_back(point);
        }
        previous = &point;
    }
}

}  // namespace hc
