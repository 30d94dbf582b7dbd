#include "screens/WatchVideoStore.h"

namespace hc {

void WatchVideoStore::Watch1Success() { ++successCount[0]; }
void WatchVideoStore::Watch2Success() { ++successCount[1]; }
void WatchVideoStore::Watch3Success() { ++successCount[2]; }
void WatchVideoStore::Watch4Success() { ++successCount[3]; }

}  // namespace hc
