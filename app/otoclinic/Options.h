#pragma once
// The program's command line.
#include <optional>
#include <string>
#include <vector>

#include "engine/simsdk/SimSdkSettings.h"

struct ScriptedPress {
    std::string button;
    float atSeconds = 0.0f;
};

struct Options {
    bool headless = false;
    std::optional<float> seconds;
    std::string dataDir;
    std::string channel;
    std::optional<unsigned> seed;
    bool dev = false;
    bool debugUi = false;  // debug mode and the on-screen log for this run
    std::string platform;   // android, ios, linux
    std::string language;   // a locale code such as zh_CN
    std::string resources;  // resource folder
    std::vector<ScriptedPress> presses;
    std::string screenshot;  // headless: the last frame, drawn offscreen, as a PNG
    int width = 720;         // the picture's (or with sizeGiven, the window's) size in pixels
    int height = 1280;
    bool sizeGiven = false;
    bool drawAll = false;
    bool renderStats = false;  // print what each drawn frame asks of the GPU; headless draws every frame
    bool waitLock = false;  // headless: wait for another game that holds the data folder  // headless pictures: draw every frame, not only the captured ones
    std::string pose;  // opens the game scene with the camera in this fixed pose
    std::string patient = "female_suite_001";  // seated in the chair for a pose picture
    int autoplay = 0;    // levels for the autoplayer to play from the current one (0: off)
    std::string report;  // with autoplay: the JSON report's file, "-" for standard output
    std::string shots;   // with autoplay: a folder for a picture as each tool comes in and half-way
    float offerVideos = 0.5f;  // with autoplay: the chance it takes a screen's rewarded-video offer
    float vipVideos = 0.75f;   // with autoplay: the chance it takes a VIP patient's offer
    bool wipeData = false;     // with autoplay: after the levels, wipe the saved data from the settings
    // How the simulated Android SDKs behave (desktop builds).
    oto::simsdk::SimSdkSettings sdk;
    // Shows an ad through the ad manager at a time: "rv", "interstitial", "banner" or "feed".
    std::vector<ScriptedPress> showAds;
    bool help = false;
};

// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
// Whether the run's outputs can be written, checked before anything is played: the report's
// file (tried, and removed again when it was not there), the pictures' folder (made; a file of
// that name is refused). False with the reason in error.
bool CheckOutputs(const Options& options, std::string& error);
const char* UsageText();
