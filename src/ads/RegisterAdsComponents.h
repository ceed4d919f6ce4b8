#pragma once
// Registers the ad manager, the ad buttons and the automatic banner and feed.
void RegisterAdsComponents();
