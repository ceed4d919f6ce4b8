#pragma once
// The menus' content: the settings popup ("GameSettingPopup") with its switches, links,
// version labels and the debug row; the level list ("GameStartPopup", also as
// "_Popup/GameStartPopup") with its level button ("GameStartPopItem"); the policy popup on the
// popup base ("GamePolicyPopup"); the first-run tutorial in the game scene ("GameFtuePopup"); the
// vibration test screen ("_Test/TestVibrationScreen"); and their sprites under "UI/Settings/".
#include <string>

#include "ContentOut.h"
#include "HudWidgets.h"

namespace content {

// Adds the tutorial to the game scene.
void BuildSettingsScreens(ContentOut& out);

namespace menus {

inline constexpr const char* kIconMusic = "UI/Settings/icon_music";
inline constexpr const char* kIconSound = "UI/Settings/icon_sound";
inline constexpr const char* kIconVibrate = "UI/Settings/icon_vibrate";
inline constexpr const char* kIconSlash = "UI/Settings/icon_off";
inline constexpr const char* kIconShield = "UI/Settings/icon_shield";
inline constexpr const char* kIconDoc = "UI/Settings/icon_doc";
inline constexpr const char* kIconMail = "UI/Settings/icon_mail";
inline constexpr const char* kLevelTile = "UI/Settings/level_tile";
inline constexpr const char* kField = "UI/Settings/field";

void BuildSprites(ContentOut& out);
void BuildSettingPopup(ContentOut& out);
void BuildLevelList(ContentOut& out);
void BuildPolicyPopup(ContentOut& out);
void BuildTutorial(ContentOut& out);
void BuildVibrationTest(ContentOut& out);

}  // namespace menus

}  // namespace content
