#pragma once
// The screens after the level-finished screen: the day reward with its certificates
// ("GameBigLevelRewardPopup"), the gift popup ("GameRvGiftPopup"), the tool-unlock popup
// ("GameUnlockToolPopup"), the tool cabinet ("GameUnlockPopup") with its row, item, skin, skin
// panel and spacer templates, the 3D stage of the unlock and gift screens
// ("GameUnlockToolCamera") with the combination models "3D_UI/Prefabs/{combination}_{skin:D3}",
// and their sprites under "UI/Rewards/".
#include <string>

#include "ContentOut.h"
#include "HudWidgets.h"

namespace content {

namespace rewards {

// Sprites.
inline constexpr const char* kRays = "UI/Rewards/light_rays";
inline constexpr const char* kGiftBox = "UI/Rewards/gift_box";
inline constexpr const char* kArrow = "UI/Rewards/arrow";
inline constexpr const char* kLock = "UI/Rewards/lock";
inline constexpr const char* kTagNormal = "UI/Rewards/tag_normal";
inline constexpr const char* kTagSelected = "UI/Rewards/tag_selected";
inline constexpr const char* kCard = "UI/Rewards/card";
inline constexpr const char* kCardSelect = "UI/Rewards/card_select";
inline constexpr const char* kStars[3] = {"UI/Rewards/stars_1", "UI/Rewards/stars_2", "UI/Rewards/stars_3"};
inline constexpr const char* kShelf = "UI/Rewards/shelf";
inline constexpr const char* kTray = "UI/Rewards/skin_tray";
inline constexpr const char* kTrayArrow = "UI/Rewards/tray_arrow";
inline constexpr const char* kVideo = "UI/Rewards/icon_video";
inline constexpr const char* kNoIcon = "UI/Rewards/icon_tool_unknown";
inline constexpr const char* kCoinPile = "UI/Rewards/coin_pile";
inline constexpr const char* kPlate = "UI/Rewards/plate";
inline constexpr const char* kSparkle = "UI/Rewards/sparkle";

// Colours of the screens' texts.
inline constexpr const char* kInk = "#3A3F5C";
inline constexpr const char* kBlueInk = "#2F4A86";
inline constexpr const char* kGoldInk = "#B8650A";
inline constexpr const char* kSoftInk = "#7C86A2";

void BuildSprites(ContentOut& out);
void BuildStage(ContentOut& out);
void BuildDayReward(ContentOut& out);
void BuildGiftAndUnlock(ContentOut& out);
void BuildCabinet(ContentOut& out);

// What the screens' templates share.
Json Ref(const std::string& path);
// A popup's root: stretched over the popup parent, with its own canvas at `sortingOrder`.
Node PopupRoot(const std::string& name, int sortingOrder);
// The dimmed, touch-eating background ("Bg", the popup's bgCanvas).
Node DimBackground();
// The common button (or video button) on `n` also calls the popup's ClickChildBtn with
// `argument` (its own name when empty).
void ReportToScreen(Node& n, const std::string& argument = "");
// A group faded in by the screen: transparent and untouchable as made.
void AddHiddenGroup(Node& n);
// A wide rewarded-video button with the video mark before its caption; `valueName` adds a
// second text under the caption (for "+{coins}"), named so.
Node VideoButton(const std::string& name, const hud::Rect& r, const std::string& key,
                 const hud::RvPlacement& rv, const std::string& valueName = "");
// A slowly turning glow of rays.
Node Rays(const std::string& name, const hud::Rect& r, float speed, const std::string& color = hud::kWhite);

}  // namespace rewards

}  // namespace content
