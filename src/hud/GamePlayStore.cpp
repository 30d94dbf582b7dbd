/*
 * Sells ammunition and health for coins, with the buttons arriving as an index or a name. Coins
 * are read again from Data before each sale, so the money member is only a working copy. Rounds
 * and health go straight into GlobalConstant, where the HUD picks them up on its next Update.
 */
#include "hud/GamePlayStore.h"

#include <map>
#include <string>
#include <utility>

#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "hud/SoundManger.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace {

void SetShown(const Ref<GameObject>& panel, bool shown) {
    if (GameObject* p = panel.Get()) p->SetActive(shown);
}

void Show(const Ref<UIText>& label, std::string text) {
    if (UIText* t = label.Get()) t->text = std::move(text);
}

}  // namespace

void GamePlayStore::Awake() {
    if (!soundmanager) soundmanager = Engine::Current().FindObjectOfType<SoundManger>();
    money = Data::Instance().GetCoins();
    // The tables may differ in length; each label is filled only where its own table and the
    // prices both have an entry.
    for (size_t i = 0; i < priceItem.size(); ++i) {
        if (i < priceText.size()) Show(priceText[i], std::to_string(priceItem[i]));
        if (i < itemStrength.size() && i < strenthTextList.size())
            Show(strenthTextList[i], "Bullet " + std::to_string(itemStrength[i]));
    }
}

void GamePlayStore::Update() {
    Show(ammoText, std::to_string(GlobalConstant::ammoCount));
    // Reads the stored coins, so coins earned or spent elsewhere show at once.
    Show(moneyText, std::to_string(Data::Instance().GetCoins()));
}

void GamePlayStore::OnApplicationFocus(bool /*focused*/) {
    Data::Instance().SetAmmo(GlobalConstant::ammoCount);
}

void GamePlayStore::itemBtnClick(int index) {
    // The negative test comes first, because the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= priceItem.size() ||
        static_cast<size_t>(index) >= itemStrength.size())
        return;
    const auto i = static_cast<size_t>(index);
    money = Data::Instance().GetCoins();
    // Having exactly the price is enough: 500 coins buy a pack that costs 500 and leave 0.
    if (money < priceItem[i]) {
        SetShown(notEnoghMoneyPannel, true);
    } else {
        money -= priceItem[i];
        Data::Instance().SetCoins(money);
        GlobalConstant::ammoCount += itemStrength[i];
        // Saved along with the coins, so a sale does not leave the coins spent and the rounds only
        // in memory.
        Data::Instance().SetAmmo(GlobalConstant::ammoCount);
        SetShown(purchaseMsg, true);
    }
    Click();
}

void GamePlayStore::HealthitemBtnClick(std::string name) {
    for (const HealthItem& item : kHealthItems) {
        if (name != item.name) continue;
        SellHealth(item.health, item.price);
        // The click sounds for a known item whether or not the sale went through.
        Click();
        return;
    }
}

// Sets health to the given level and does not add to it: at health 40, "Half" gives 50, not 90. At
// exactly 50 it sells nothing and shows the health notice.
void GamePlayStore::SellHealth(float health, int price) {
    money = Data::Instance().GetCoins();
    if (money < price) {
        SetShown(notEnoghMoneyPannel, true);
    } else if (health > GlobalConstant::playerHealth) {
        money -= price;
        Data::Instance().SetCoins(money);
        GlobalConstant::playerHealth = health;
        SetShown(purchaseMsg, true);
    } else {
        SetShown(playerHeatlhNofiy, true);
    }
}

void GamePlayStore::BtnClick(std::string name) {
    using Action = void (*)(GamePlayStore&);
    // Built once on the first call. The actions capture nothing and get the store as an argument,
    // so the same table serves the store of a later scene.
    static const std::map<std::string, Action, std::less<>> table = {
        {"btnClose", [](GamePlayStore& s) { s.Close(); }},
        {"btnWatchVideo", [](GamePlayStore&) {}},
        {"btnNotNow", [](GamePlayStore& s) { SetShown(s.notEnoghMoneyPannel, false); }},
        {"btnInGamePannel", [](GamePlayStore& s) { s.Open(); }},
        {"btnHealth", [](GamePlayStore& s) { s.SellHealth(100, kFullHealPrice); }},
        {"btnOk", [](GamePlayStore& s) { SetShown(s.playerHeatlhNofiy, false); }},
        {"btnContinue", [](GamePlayStore& s) { SetShown(s.purchaseMsg, false); }},
        {"btnCancel",
         [](GamePlayStore& s) {
             SetShown(s.purchaseMsg, false);
             // Cancelling also leaves the shop and restarts time, while btnContinue only puts the
             // notice away.
             s.Close();
         }},
    };
    const auto found = table.find(name);
    if (found == table.end()) return;
    found->second(*this);
    Click();
}

// Each step here has its opposite in Close; a change to one needs the same in the other, or play
// stays frozen or hidden.
void GamePlayStore::Open() {
    Time::setTimeScale(0);
    GlobalConstant::isPause = true;
    SetShown(gameplayStore, true);
    SetShown(mainPannel, false);
}

void GamePlayStore::Close() {
    GlobalConstant::isPause = false;
    Time::setTimeScale(1);
    SetShown(gameplayStore, false);
    SetShown(mainPannel, true);
}

void GamePlayStore::Click() {
    if (SoundManger* sound = soundmanager.Get()) sound->BtnClickSound();
}

}  // namespace hc
