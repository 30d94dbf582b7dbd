/*
 * Maps each piece of progress to one key of PlayerPrefs. The single Data instance holds no values
 * itself, so each getter reads the store anew and each setter writes to it at once. Values pass
 * through unchecked: range checks are up to the caller. Nearly all are plain integers; the list of
 * owned items is stored as text encoded by IntegerList.
 */
#include "core/Data.h"

#include "core/IntegerList.h"
#include "platform/store/PlayerPrefs.h"

namespace hc {

namespace {
// These strings are the save format. Changing one, even its spelling, makes existing saves read as
// the default.
constexpr const char* kCoins = "coins";
constexpr const char* kPlayer = "Player";
constexpr const char* kGuns = "Guns";
// One letter apart from the next key, but not the same entry: this holds a single number, the next
// an encoded list.
constexpr const char* kPurchaseItem = "purchaseItem";
constexpr const char* kPurchasedItem = "PurchasedItem";
constexpr const char* kAmmo = "Ammo";
constexpr const char* kWatchVideo[] = {"GetWatchVideo1", "GetWatchVideo2", "GetWatchVideo3", "GetWatchVideo4"};
constexpr const char* kFirstTimeRun = "isFirstTimeRun";
constexpr const char* kTutorial = "Toturial";
}  // namespace

Data& Data::Instance() {
    static Data instance;
    return instance;
}

int Data::GetCoins() { return PlayerPrefs::GetInt(kCoins, 0); }
void Data::SetCoins(int coins) { PlayerPrefs::SetInt(kCoins, coins); }
int Data::GetPlayer() { return PlayerPrefs::GetInt(kPlayer, 0); }
void Data::SetPlayer(int playerIndex) { PlayerPrefs::SetInt(kPlayer, playerIndex); }
// The default is -1 where the other getters use 0, so that no stored gun differs from gun index 0.
int Data::GetGuns() { return PlayerPrefs::GetInt(kGuns, -1); }
void Data::SetGuns(int GunIndex) { PlayerPrefs::SetInt(kGuns, GunIndex); }
int Data::GetPurchasedPlayer() { return PlayerPrefs::GetInt(kPurchaseItem, 0); }
void Data::SetPurchasedPlayer(int itemId) { PlayerPrefs::SetInt(kPurchaseItem, itemId); }

std::vector<int> Data::GetPurchaseItemList() {
    // A save without the key means an empty list, and the decoder is not called.
    if (!PlayerPrefs::HasKey(kPurchasedItem)) return {};
    return IntegerList::Decode(kPurchasedItem, PlayerPrefs::GetString(kPurchasedItem));
}

void Data::SetPurchasedItemList(const std::vector<int>& items) {
    PlayerPrefs::SetString(kPurchasedItem, IntegerList::Encode(items));
}

int Data::getAmmo() { return PlayerPrefs::GetInt(kAmmo, 0); }
void Data::SetAmmo(int ammo) { PlayerPrefs::SetInt(kAmmo, ammo); }
int Data::GetWatchVideo1() { return PlayerPrefs::GetInt(kWatchVideo[0], 0); }
int Data::GetWatchVideo2() { return PlayerPrefs::GetInt(kWatchVideo[1], 0); }
int Data::GetWatchVideo3() { return PlayerPrefs::GetInt(kWatchVideo[2], 0); }
int Data::GetWatchVideo4() { return PlayerPrefs::GetInt(kWatchVideo[3], 0); }
void Data::SetWatchVideo1(int value) { PlayerPrefs::SetInt(kWatchVideo[0], value); }
void Data::SetWatchVideo2(int value) { PlayerPrefs::SetInt(kWatchVideo[1], value); }
void Data::SetWatchVideo3(int value) { PlayerPrefs::SetInt(kWatchVideo[2], value); }
void Data::SetWatchVideo4(int value) { PlayerPrefs::SetInt(kWatchVideo[3], value); }
int Data::GetFirestTimeRun() { return PlayerPrefs::GetInt(kFirstTimeRun, 0); }
void Data::SetFirstTimeRun(int value) { PlayerPrefs::SetInt(kFirstTimeRun, value); }
int Data::GetToutial() { return PlayerPrefs::GetInt(kTutorial, 0); }
void Data::SetToutial(int num) { PlayerPrefs::SetInt(kTutorial, num); }

void Data::DeleteData() {
    // With the keys gone the getters return their defaults: 0 coins, gun -1, no owned items and 0
    // ammunition.
    for (const char* key : {kCoins, kGuns, kPurchasedItem, kAmmo}) PlayerPrefs::DeleteKey(key);
}

}  // namespace hc
