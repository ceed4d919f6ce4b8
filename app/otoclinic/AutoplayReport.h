#pragma once
// What the autoplayer played: one record per level, the ads it met, the decorations it bought,
// then the coins (what the screens paid less what the decorations cost, from a fresh start) and
// the stored current level at the end, written as one JSON object.
#include <string>
#include <vector>

// A screen that opened after (or during) a level, and the coins the player gained while it was
// the last one shown.
struct AutoplayPopupRecord {
    std::string name;
    int coins = 0;
};

struct AutoplayLevelRecord {
    int level = 0;
    bool finished = false;
    std::vector<std::string> tools;  // tool names in the order they came in
    std::vector<int> skins;          // the skin each of those tools came in (0: not known)
    float seconds = 0;               // game time from the start tap to the level's end
    int strokes = 0;                 // finger presses on the touch surface
    int obstaclesFinished = 0;
    int coinsPaid = 0;  // what the level-finished screen paid
    std::vector<AutoplayPopupRecord> popups;  // in the order they opened
};

// One ad that came on screen (or was asked for and failed to show).
struct AutoplayAdRecord {
    std::string kind;    // "rewarded_video", "interstitial", "banner", "feed"
    std::string place;   // the request key of a rewarded video; "interstitial"; the banner's place
    std::string result;  // "rewarded", "not_rewarded", "closed", "failed", "shown"
    int level = 0;       // the level being played or prepared when it came
    float at = 0;        // game time in seconds
};

// A skin the player chose in the tool cabinet, while preparing or after the level.
struct AutoplaySkinChoice {
    int level = 0;
    std::string combination;
    std::vector<std::string> tools;  // the combination's tools, which come in that skin
    int skin = 0;
    float at = 0;  // game time in seconds
};

// A decoration model bought in the decoration scene.
struct AutoplayDecorationRecord {
    int level = 0;        // the level last played before the purchase
    std::string group;    // the decoration button's group
    std::string model;    // the model's resource name
    std::string by;       // "coins" or "video"
    int coins = 0;        // what it cost (0 by video)
};

// A certificate the player earned at a day's end.
struct AutoplayCertificateRecord {
    int certificate = 0;  // 1 to 10: the doctor's rank it brings
    int level = 0;        // the level whose day it ended
    bool gold = false;    // upgraded to gold by video (as stored at the end of the run)
};

struct AutoplayReport {
    std::vector<AutoplayLevelRecord> levels;
    std::vector<AutoplaySkinChoice> skinChoices;
    std::vector<AutoplayAdRecord> ads;
    std::vector<AutoplayDecorationRecord> decorations;
    std::vector<AutoplayCertificateRecord> certificates;
    int coins = 0;
    int currentLevel = 0;

    [[nodiscard]] std::string ToJson() const;
    // Writes the JSON to the file, or to standard output for "-"; false (logged) on failure.
    [[nodiscard]] bool Write(const std::string& pPath) const;
};
