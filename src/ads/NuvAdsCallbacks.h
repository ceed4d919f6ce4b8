#pragma once
// The callbacks a rewarded-video or full-screen provider calls: the result (true = the reward
// was earned, or the ad was watched to the end) and the close. A provider keeps one of each as
// a property; whoever sets one appends to what is there (AppendAc), so several listeners share
// a provider. Providers call them on the main loop only: an SDK thread posts through
// oto::MainLoop::Post and the posted work calls the callback.
#include <functional>
#include <utility>

namespace NuvAds {

using NuvAdsResultAc = std::function<void(bool)>;
using NuvAdsClosedAc = std::function<void()>;

// The callbacks already set, then `pNext`.
inline NuvAdsResultAc AppendAc(NuvAdsResultAc pExisting, NuvAdsResultAc pNext) {
    if (!pExisting) return pNext;
    if (!pNext) return pExisting;
    return [first = std::move(pExisting), second = std::move(pNext)](bool pResult) {
        first(pResult);
        second(pResult);
    };
}

inline NuvAdsClosedAc AppendAc(NuvAdsClosedAc pExisting, NuvAdsClosedAc pNext) {
    if (!pExisting) return pNext;
    if (!pNext) return pExisting;
    return [first = std::move(pExisting), second = std::move(pNext)] {
        first();
        second();
    };
}

}  // namespace NuvAds
