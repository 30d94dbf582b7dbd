// Character selection: browsing, the one-counter ownership, buying with coins, and starting play
// in the chosen character's scene.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"

namespace hc::testing {

class ObjectSelectionTest : public MenuFixture {
  protected:
    // PlayPrevious opens the selection without erasing progress, so coins and ownership stored
    // before this call still hold afterwards.
    void Open() {
        BuildMenu();
        menu->BtnClick("PlayPrevious");
    }
    // Frames from now until a scene load is asked for, and its name.
    std::pair<int, std::string> FramesUntilLoad(int limit) {
        // Frames count from 1, and requests are taken after each one, so the number returned is
        // the first frame with a request. If several came together, the last name counts. A result
        // of -1 means the limit ran out.
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            std::vector<std::string> loads = engine.TakeLoadRequests();
            if (!loads.empty()) return {frame, loads.back()};
        }
        return {-1, ""};
    }
};

TEST_F(ObjectSelectionTest, BrowsingStoresEveryShownCharacterAndStopsAtBothEnds) {
    Open();
    // The next and previous buttons are shown or hidden in the per-frame step, so they are checked
    // after a frame. The player, the camera target and the price change within the button call
    // itself.
    Frame();
    EXPECT_FALSE(selection->BtnPrevious->ActiveSelf());
    EXPECT_TRUE(selection->BtnNext->ActiveSelf());
    for (int i = 1; i <= 3; ++i) {
        selection->nextButton();
        EXPECT_EQ(Data::Instance().GetPlayer(), i);
        EXPECT_EQ(selection->mainMenuCamera->target, selection->camePosList[static_cast<size_t>(i)]);
        EXPECT_TRUE(ShowsLocked()) << "nobody bought character " << i;
        EXPECT_EQ(selection->priceText->text, std::to_string(100 * i));
    }
    // The marker would be overwritten with "300" if the step past the end drew character 3 again,
    // which the index alone could not reveal.
    selection->priceText->text = "untouched";
    selection->nextButton();
    EXPECT_EQ(selection->index, 3);
    EXPECT_EQ(selection->priceText->text, "untouched") << "the step past the end changes nothing";
    Frame();
    EXPECT_FALSE(selection->BtnNext->ActiveSelf());
    EXPECT_TRUE(selection->BtnPrevious->ActiveSelf());

    // Five steps back from 3 are two more than needed, so the stop at 0 is tried as well.
    // Character 0 is owned with the counter still at 0.
    for (int i = 0; i < 5; ++i) selection->PreviousButton();
    EXPECT_EQ(selection->index, 0);
    EXPECT_EQ(Data::Instance().GetPlayer(), 0);
    EXPECT_TRUE(ShowsOwned());
}

TEST_F(ObjectSelectionTest, ABalanceEqualToThePriceIsNotEnoughAndOneCoinMoreBuys) {
    Open();
    selection->nextButton();  // character 1, 100 coins
    Data& data = Data::Instance();
    // The balance must be strictly greater than the price: 100 against 100 is refused, while 101
    // buys and leaves 1.
    data.SetCoins(100);
    selection->Buy();
    EXPECT_TRUE(selection->errorPannel->ActiveSelf());
    EXPECT_EQ(data.GetCoins(), 100);
    EXPECT_EQ(data.GetPurchasedPlayer(), 0);
    EXPECT_TRUE(ShowsLocked());
    selection->CancelBtn();
    EXPECT_FALSE(selection->errorPannel->ActiveSelf());

    data.SetCoins(101);
    selection->Buy();
    EXPECT_FALSE(selection->errorPannel->ActiveSelf());
    EXPECT_EQ(data.GetCoins(), 1);
    EXPECT_EQ(data.GetPurchasedPlayer(), 1);
    EXPECT_TRUE(ShowsOwned());
    Frame();
    EXPECT_EQ(selection->totalCoins->text, "1");
}

TEST_F(ObjectSelectionTest, BuyingAFartherCharacterUnlocksTheNextOneInLine) {
    Open();
    Data& data = Data::Instance();
    data.SetCoins(1000);
    selection->nextButton();
    selection->nextButton();  // character 2, 200 coins
    selection->Buy();
    // Ownership is one counter, and a purchase adds one to it whichever character is showing. It
    // goes from 0 to 1 although character 2 was paid for at its own price, 1000 - 200 = 800.
    EXPECT_EQ(data.GetPurchasedPlayer(), 1);
    EXPECT_EQ(data.GetCoins(), 800);
    EXPECT_TRUE(ShowsOwned()) << "shown as bought at once";
    // Browsing works the panels out again from the counter: character 1 is within it and owned,
    // character 2 is above it and locked, whatever Buy had shown.
    selection->PreviousButton();
    EXPECT_TRUE(ShowsOwned()) << "character 1 is the one the counter owns";
    selection->nextButton();
    EXPECT_TRUE(ShowsLocked()) << "character 2 is locked again";
}

TEST_F(ObjectSelectionTest, SelectingStartsTheCharactersSceneWhenTheBarReachesNineTenths) {
    struct Case {
        int character;
        const char* scene;
    };
    // The scenes are registered with empty build steps, because only the requested name matters
    // here.
    for (const char* name : {"Empty", "GamePlay", "GamePlay 2"}) engine.RegisterScene(name, [](Engine&) {});
    for (const Case& c : {Case{0, "GamePlay 2"}, Case{2, "GamePlay"}}) {
        SCOPED_TRACE(c.character);
        // A counter of 3 covers all four characters, so either case may select its character. It
        // is set before Open so that the selection opens with it.
        Data::Instance().SetPurchasedPlayer(3);
        Open();
        for (int i = 0; i < c.character; ++i) selection->nextButton();
        selection->SelectBtn();
        EXPECT_TRUE(selection->loadingPannel->ActiveSelf());
        const auto [frame, scene] = FramesUntilLoad(400);
        EXPECT_EQ(scene, c.scene);
        // 0.005 a frame: nine tenths take 180 frames, one more for the frame that sees it.
        EXPECT_GE(frame, 180);
        // The spread allows for the rounding that comes from adding 0.005 as a float.
        EXPECT_LE(frame, 182);
        // The load is asked for at nine tenths, not at a full bar: 181 steps of 0.005 make 0.905.
        EXPECT_LT(loadingBar->fillAmount(), 0.91f);
        engine.LoadScene("Empty");  // the next case builds its own menu
        Frame();
        // Drops what has been requested so far, so that the count of the next case cannot end on a
        // leftover name.
        engine.TakeLoadRequests();
    }
}

TEST_F(ObjectSelectionTest, TheVideoOfferClosesTheErrorPanelAndPaysFiveHundredWhenFinished) {
    Open();
    selection->nextButton();
    // The balance is 0 and the price is 100, so this purchase is refused and brings up the error
    // panel.
    selection->Buy();
    ASSERT_TRUE(selection->errorPannel->ActiveSelf());
    selection->BtnWatchVideo();
    // The panel closes when the video is asked for: no result has been handed in yet.
    EXPECT_FALSE(selection->errorPannel->ActiveSelf());
    EXPECT_EQ(GlobalConstant::watchVideo, 5);
    selection->HandleShowResult(ShowResult::Skipped);
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
    selection->HandleShowResult(ShowResult::Finished);
    EXPECT_EQ(Data::Instance().GetCoins(), 500);
}

}  // namespace hc::testing
