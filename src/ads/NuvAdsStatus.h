#pragma once
// The load state a provider (and the automatic banner) keeps per kind of ad. The values are
// spaced; stored values and comparisons use the numbers.
#include <cstdint>

namespace NuvAds {

enum class NuvAdsStatus : std::int32_t {
    ShouldShow = 0,   // idle: nothing loaded, a request may be made
    InRequest = 10,   // a load is in flight (also while a page or feed ad is being shown)
    Loaded = 20,      // loaded and ready to show
    LoadFailed = 31,  // the last load failed; a new request may be made
    Closed = 41,      // the last ad was closed; a new request may be made
    InPlay = 50,      // on screen
};

}  // namespace NuvAds
