/*
 * Builds the driving part of the HUD: a dial with needle, speed and gear, a boost bar below it and
 * the music buttons near the top of the screen. The dial face is painted pixel by pixel the first
 * time and then shared through the texture library under a fixed name. Both groups start hidden,
 * and the parts that change while driving are handed to GameUI through its panels and vehicleUI
 * fields.
 */
#include <cmath>

#include "content/hud/HudParts.h"
#include "content/hud/HudWidgets.h"
#include "hud/GameUI.h"
#include "platform/core/Engine.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace hc::HudParts {

namespace {

using HudWidgets::Place;

// A round dial: a dark disc with a light rim and a red band where the engine runs too fast.
UITexture DashboardDial() {
    // This name is the cache key: the lookup below and the registration at the end must use the
    // same one, or the face would be painted again on each build.
    constexpr const char* kName = "hud_dial";
    if (auto known = TextureLibrary::Find(kName)) return known->AsUITexture();
    constexpr int kSize = 128;
    auto texture = Texture::Create(kSize, kSize, Color{0, 0, 0, 0});
    texture->name = kName;
    // The centre is 63.5, between the two middle pixels, which keeps the disc symmetric; r then
    // runs from 0 there to 1 at the edge.
    const float c = (kSize - 1) / 2.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = x - c, dy = y - c;
            const float r = std::sqrt(dx * dx + dy * dy) / c;
            // The corners outside the disc keep the transparent colour the texture was created
            // with.
            if (r > 1) continue;
            // Screen angle of the needle for this pixel, as the dashboard turns it (0 = up).
            const float angle = std::atan2(-dx, dy) * 180.0f / 3.14159265f;
            // Angles grow to the left: a pixel straight left of the centre gives 90, one straight
            // right gives -90.
            Color color{0.06f, 0.08f, 0.12f, 0.88f};
            // The rim is tested first, so it closes the full circle and the red band and the ticks
            // stay between 0.8 and 0.92 of the radius.
            if (r > 0.92f) {
                color = Color{0.85f, 0.88f, 0.92f, 1};
            } else if (r > 0.8f && angle < -60 && angle > -95) {
                color = Color{0.85f, 0.15f, 0.12f, 0.95f};
            } else if (r > 0.8f && (angle > -60 || angle < -95) &&
                       std::fmod(std::fabs(angle) + 200, 22.0f) < 2.5f) {
                // Ticks repeat every 22 degrees and are 2.5 wide, mirrored left and right by the
                // absolute value. At 20 degrees, 220 leaves remainder 0 and a tick begins; at 22.5
                // the remainder is 2.5 and it ends.
                color = Color{0.9f, 0.9f, 0.9f, 0.9f};
            }
            texture->SetPixel(x, y, color);
        }
    }
    TextureLibrary::Register(kName, texture);
    return texture->AsUITexture();
}

void BuildMusicButtons(Engine& engine, GameObject& mainLayer, GameUI& hud) {
    GameObject& music = HudWidgets::Group(engine, mainLayer, "musicPannel", {{0.5f, 1}, {0, -84}, {200, 48}});
    music.SetActive(false);
    hud.vehicleUI.musicPannel = music;
    auto& on = HudWidgets::Button(engine, music, "btnChangeMusic", {{0.5f, 0.5f}, {0, 0}, {200, 48}},
                                  "NEXT TRACK", UIAction::Bind(hud, &GameUI::btnClick, "btnChangeMusic"), 22);
    // The two buttons share one place, so just one may be active. Once the group is switched on,
    // CAR RADIO is the one that shows.
    on.gameObject().SetActive(false);
    hud.vehicleUI.musicOnbtn = on.gameObject();
    auto& off =
        HudWidgets::Button(engine, music, "btnChangeMusicOff", {{0.5f, 0.5f}, {0, 0}, {200, 48}}, "CAR RADIO",
                           UIAction::Bind(hud, &GameUI::btnClick, "btnChangeMusicOff"), 22);
    hud.vehicleUI.musicOffbtn = off.gameObject();
}

}  // namespace

void BuildDashboard(Engine& engine, GameObject& mainLayer, GameUI& hud) {
    // Starts 98 above the bottom, over the hint strip that ends at 90. The 236 height holds the
    // dial's 196 at the top and the boost panel from 4 to 30 at the foot.
    GameObject& dash = HudWidgets::Group(engine, mainLayer, "tachometer", {{0.5f, 0}, {0, 98}, {220, 236}});
    dash.SetActive(false);
    hud.panels.tachometer = dash;

    GameObject& dial = HudWidgets::Group(engine, dash, "Dial", {{0.5f, 1}, {0, 0}, {196, 196}});
    auto& face = dial.AddComponent<UIImage>();
    face.sprite = DashboardDial();
    face.raycastTarget = false;

    // The needle turns about its foot at the dial's centre; it points up at angle 0.
    GameObject& needle = engine.CreateGameObject("tachometerNeedle", &dial.transform());
    auto& needleRect = needle.AddComponent<UIRect>();
    needleRect.SetAnchor({0.5f, 0.5f});
    // The pivot leaves 84 * 0.05 = 4.2 units behind the centre and about 80 in front, so the tip
    // just reaches the tick ring, which begins near 78 of the dial's 98.
    needleRect.pivot = {0.5f, 0.05f};
    needleRect.sizeDelta = {8, 84};
    auto& needleImage = needle.AddComponent<UIImage>();
    needleImage.color = Color{1, 0.3f, 0.15f, 1};
    needleImage.raycastTarget = false;
    hud.vehicleUI.tachometerNeedle = needleImage;

    hud.vehicleUI.speedText =
        HudWidgets::Label(engine, dial, "speedText", {{0.5f, 0.5f}, {0, -40}, {130, 40}}, "0", 34);
    HudWidgets::Label(engine, dial, "SpeedUnit", {{0.5f, 0.5f}, {0, -66}, {130, 20}}, "km/h", 15);
    hud.vehicleUI.gearText =
        HudWidgets::Label(engine, dial, "gearText", {{0.5f, 0.5f}, {0, 40}, {60, 36}}, "N", 30);

    GameObject& boost =
        HudWidgets::Panel(engine, dash, "Boost", {{0.5f, 0}, {0, 4}, {220, 26}}, Color{0, 0, 0, 0.6f});
    HudWidgets::Label(engine, boost, "BoostLabel", {{0, 0.5f}, {6, 0}, {60, 24}}, "BOOST", 14, 3);
    GameObject& bar = engine.CreateGameObject("barShiftGUI", &boost.transform());
    auto& barRect = bar.AddComponent<UIRect>();
    barRect.SetAnchor({0, 0.5f});
    // With the pivot on the left edge, a change of width or scale leaves that edge in place and
    // the bar grows to the right. At full size it covers 64 to 214 of the 220 panel.
    barRect.pivot = {0, 0.5f};
    barRect.anchoredPosition = {64, 0};
    barRect.sizeDelta = {150, 14};
    auto& barImage = bar.AddComponent<UIImage>();
    barImage.color = Color{0.2f, 0.75f, 1, 1};
    barImage.raycastTarget = false;
    hud.vehicleUI.barShiftGUI = barImage;

    BuildMusicButtons(engine, mainLayer, hud);
}

}  // namespace hc::HudParts
