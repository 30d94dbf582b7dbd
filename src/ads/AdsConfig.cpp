/*
 * Keeps one process-wide configuration, created on first use and shared by reference.
 */
#include "ads/AdsConfig.h"

namespace hc {

AdsConfig& AdsConfig::Current() {
    static AdsConfig config;
    return config;
}

}  // namespace hc
