#pragma once
// One rewarded-video or interstitial request: who asked and what it pays. The ad manager hands
// the same object back with the result, so the asker recognises its own request.
#include <string>
#include <utility>

class AdsItemData {
public:
    AdsItemData() = default;
    AdsItemData(std::string id, int amount) : rvItemId(std::move(id)), rewardAmount(amount) {}

    std::string rvItemId = "None";
    int rewardAmount = 1;
};
