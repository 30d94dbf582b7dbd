#pragma once
// The shop the player opens from the HUD during play: ammunition packs and health for coins.
//
// Opening it freezes the world (time scale 0, GlobalConstant::isPause) and hides the HUD's main
// layer; closing restores both. Every purchase ends in one of three notices: bought, not enough
// coins, or health already at that level. Coins are checked first, so a player short of coins
// always gets the coins notice; a purchase that would not raise health takes nothing.
//
// The live ammunition count is written to the progress store after each pack and whenever the app
// gains or loses focus, so rounds bought here survive the app being killed in the background.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class SoundManger;
class UIText;

class GamePlayStore : public Component {
  public:
    struct HealthItem {
        const char* name;
        float health;  // what health becomes
        int price;
    };
    static constexpr HealthItem kHealthItems[] = {
        {"Quater", 25, 500}, {"Half", 50, 900}, {"Full", 100, 1500}};
    static constexpr int kFullHealPrice = 50;  // "btnHealth"

    int money = 0;
    // Parallel tables of the ammunition packs, indexed from 0.
    std::vector<int> priceItem;
    std::vector<int> itemStrength;
    std::vector<Ref<UIText>> priceText;
    std::vector<Ref<UIText>> strenthTextList;
    Ref<GameObject> notEnoghMoneyPannel;
    Ref<GameObject> gameplayStore;
    Ref<GameObject> mainPannel;
    Ref<GameObject> playerHeatlhNofiy;
    Ref<GameObject> purchaseMsg;
    Ref<UIText> ammoText;
    Ref<UIText> moneyText;
    Ref<SoundManger> soundmanager;  // found at creation

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // Buys ammunition pack `index`; an index outside the tables does nothing.
    void itemBtnClick(int index);
    // Buys "Quater", "Half" or "Full"; other names do nothing.
    void HealthitemBtnClick(std::string name);
    // The store's other buttons by name; unknown names do nothing.
    void BtnClick(std::string name);

  private:
    void Close();
    void Open();
    // Coins first, then whether the item raises health; takes the coins only when it does.
    void SellHealth(float health, int price);
    void Click();
};

}  // namespace hc
