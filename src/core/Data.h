#pragma once
// The player's progress, read and written straight through to the persistent store.
#include <vector>

namespace hc {

class Data {
public:
    static Data& Instance();

    int GetCoins();
    void SetCoins(int coins);
    int GetPlayer();
    void SetPlayer(int playerIndex);
    int GetGuns();
    void SetGuns(int GunIndex);
    int GetPurchasedPlayer();
    void SetPurchasedPlayer(int itemId);
    std::vector<int> GetPurchaseItemList();
    void SetPurchasedItemList(const std::vector<int>& items);
    int getAmmo();
    void SetAmmo(int ammo);
    int GetWatchVideo1();
    int GetWatchVideo2();
    int GetWatchVideo3();
    int GetWatchVideo4();
    void SetWatchVideo1(int value);
    void SetWatchVideo2(int value);
    void SetWatchVideo3(int value);
    void SetWatchVideo4(int value);
    int GetFirestTimeRun();
    void SetFirstTimeRun(int value);
    int GetToutial();
    void SetToutial(int num);
    // Start over: coins, last gun, owned guns and ammunition go; the rest stays.
    void DeleteData();

private:
    Data() = default;
};

}  // namespace hc
