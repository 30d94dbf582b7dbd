/*
 * Builds a working main menu and character selection out of engine objects, so that tests can
 * press buttons by name and then read the panels, images and texts. Construction resets the state
 * that is shared by the whole process and points the preferences at a store of the test's own;
 * destruction detaches it again. BuildMenu has to run before the menu, the selection or the panels
 * are used, because their pointers are null until then. After that, button calls act at once,
 * while whatever the components do per frame needs a call to Frame.
 */
#pragma once
// A menu built by hand: the main menu with its panels and quality buttons, and a selection of
// four characters priced 0, 100, 200, 300 with a camera viewpoint each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalConstantFields.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "screens/MainMenu.h"
#include "screens/MainMenuCamera.h"
#include "screens/ObjectSelection.h"

namespace hc::testing {

class MenuFixture : public ::testing::Test {
  protected:
    MenuFixture() {
        ResetGlobalConstants();
        QualitySettings::Reset();
        // Members are constructed before this body runs, so the store already exists when the
        // preferences start to use it.
        PlayerPrefs::Use(&store);
    }
    ~MenuFixture() override {
        // The store is destroyed after this body, so the preferences must let go of it here or
        // they would keep a dangling pointer into the next test.
        PlayerPrefs::Use(nullptr);
        QualitySettings::Reset();
    }

    GameObject& Panel(const std::string& name, bool active) {
        GameObject& panel = engine.CreateGameObject(name);
        panel.SetActive(active);
        return panel;
    }
    // The default channels all differ, which lets a test tell a change of alpha from a change of
    // the whole colour.
    UIImage& Image(const std::string& name, Color color = {0.2f, 0.4f, 0.6f, 1}) {
        auto& image = engine.CreateGameObject(name).AddComponent<UIImage>();
        image.color = color;
        return image;
    }

    // The whole menu, created as a scene would: fields first, creation steps when the build ends.
    void BuildMenu() {
        // Without this bracket, adding MainMenu would run its creation steps at once, before its
        // panels, buttons and slider are assigned.
        engine.BeginBuild();
        GameObject& cameraObject = engine.CreateGameObject("Main Camera");
        camera = &cameraObject.AddComponent<MainMenuCamera>();
        mainMenu = &Panel("mainMenu", true);
        settings = &Panel("settingPannel", false);
        lostData = &Panel("lostDataPannel", false);
        // ObjectSelection sits on this inactive panel, so what it does on opening waits until the
        // menu shows the panel.
        selectionPanel = &Panel("selectionPannel", false);
        menu = &engine.CreateGameObject("Menu").AddComponent<MainMenu>();
        menu->mainMenu = *mainMenu;
        menu->settingPannel = *settings;
        menu->lostDataPannel = *lostData;
        menu->selectionPannel = *selectionPanel;
        menu->lowQualBtn = Image("LowQuality");
        menu->midQualBtn = Image("MidQuality");
        menu->highQualBtn = Image("HighQuality");
        auto& bar = engine.CreateGameObject("soundBar").AddComponent<UISlider>();
        // Full volume is set without notifying, so nothing reacts to the slider while the menu is
        // still half built.
        bar.SetValueWithoutNotify(1);
        menu->soundBar = bar;

        selection = &selectionPanel->AddComponent<ObjectSelection>();
        // The three lists run in parallel: entry i of each belongs to the same character.
        // Character 2, for example, costs 200 and is viewed from x = 6. A character added to one
        // list must be added to all of them.
        for (int i = 0; i < 4; ++i) {
            selection->character.push_back(engine.CreateGameObject("Character" + std::to_string(i)));
            selection->price.push_back(100 * i);
            GameObject& view = engine.CreateGameObject("View" + std::to_string(i));
            view.transform().SetPosition({3.0f * static_cast<float>(i), 1.6f, -4});
            selection->camePosList.push_back(&view.transform());
        }
        selection->mainMenuCamera = *camera;
        selection->BtnNext = Panel("BtnNext", true);
        selection->BtnPrevious = Panel("BtnPrevious", true);
        selection->errorPannel = Panel("errorPannel", false);
        selection->buyButton = Panel("buyButton", false);
        selection->pricePannel = Panel("pricePannel", false);
        selection->selectButton = Panel("selectButton", true);
        selection->loadingPannel = Panel("loadingPannel", false);
        loadingBar = &Image("loadingbar");
        // The bar starts empty, so a test can work out from the step per frame when it reaches a
        // given mark.
        loadingBar->SetFillAmount(0);
        selection->loadingbar = *loadingBar;
        selection->totalCoins = engine.CreateGameObject("totalCoins").AddComponent<UIText>();
        selection->priceText = engine.CreateGameObject("priceText").AddComponent<UIText>();
        menu->selection = *selection;
        engine.EndBuild();
    }
    void Frame() { engine.RunFrame(1.0f / 60); }
    // What the selection shows for the character in front of the camera.
    bool ShowsLocked() const {
        // Locked and owned are not plain opposites. In a mixed state, such as the buy and select
        // buttons both visible, this and ShowsOwned are both false, so either expectation fails.
        return selection->buyButton->ActiveSelf() && selection->pricePannel->ActiveSelf() &&
               !selection->selectButton->ActiveSelf();
    }
    bool ShowsOwned() const {
        return !selection->buyButton->ActiveSelf() && !selection->pricePannel->ActiveSelf() &&
               selection->selectButton->ActiveSelf();
    }

    // The store and the log are declared before the engine and so destroyed after it: both still
    // exist while the engine takes down its objects.
    MemoryStore store;
    CaptureSink log;
    Engine engine;
    // The engine owns the objects behind these pointers. Each BuildMenu overwrites them, so they
    // refer to the latest menu.
    MainMenu* menu = nullptr;
    ObjectSelection* selection = nullptr;
    MainMenuCamera* camera = nullptr;
    GameObject* mainMenu = nullptr;
    GameObject* settings = nullptr;
    GameObject* lostData = nullptr;
    GameObject* selectionPanel = nullptr;
    UIImage* loadingBar = nullptr;
};

}  // namespace hc::testing
