/*
 * Adds ad readings to a probe report, depending on which ad components the object carries; an
 * object with none leaves the report unchanged.
 */
#include "content/ads/AdsProbe.h"

#include "ads/AdsCaller_TQX.h"
#include "ads/AdsIds_TQX.h"
#include "ads/Lovin_TQX.h"
#include "platform/automation/TraceWriter.h"
#include "platform/core/GameObject.h"

namespace hc {

void DescribeAds(GameObject& object, ProbeReport& report) {
    if (const auto* caller = object.GetComponent<AdsCaller_TQX>()) {
        report.values.emplace_back("count", caller->count);
        report.values.emplace_back("adLocation", static_cast<int>(caller->adLocation));
    }
    // The component only decides whether these are reported. The values are static members, so
    // they are the same whichever object holding it is probed.
    if (object.GetComponent<AdsIds_TQX>()) {
        report.values.emplace_back("adsCount", AdsIds_TQX::adsCount);
        report.values.emplace_back("AdPriority0", AdsIds_TQX::AdPriority0);
        report.values.emplace_back("AdPriority1", AdsIds_TQX::AdPriority1);
        report.values.emplace_back("AdPriority2", AdsIds_TQX::AdPriority2);
        report.values.emplace_back("AdPriority3", AdsIds_TQX::AdPriority3);
        report.values.emplace_back("CB_Promotion", AdsIds_TQX::CB_Promotion ? 1 : 0);
    }
    // Uses the same key as the sequencer's step above, so an object carrying both components would
    // get two "count" entries.
    if (const auto* lovin = object.GetComponent<Lovin_TQX>())
        report.values.emplace_back("count", lovin->count);
}

}  // namespace hc
