/*
 * Turns the command line into an Options value and tries the places a run will write to.
 * ParseOptions walks argv once from left to right, stops at the first argument it cannot read, and
 * only then looks at which options go together. Numbers and sizes pass through two strict parsers
 * that refuse leftover text, so a typing slip ends the run instead of changing it. CheckOutputs
 * takes the finished Options and touches the disk, so it has to come after parsing and before the
 * game starts. Both hand their reason back through the caller's error string.
 */
#include "Options.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string_view>

#include "src/gameplay/GameCameraPoses.h"

namespace {

// "WxH", each side 1..8192 pixels.
bool ParseSize(std::string_view s, int& width, int& height) {
    // Splits at the first x: "720x1280" gives "720" and "1280", while "1x2x3" leaves "2x3" for the
    // height, which fails below because its number ends before the text does.
    const size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    const std::string_view w = s.substr(0, x);
    const std::string_view h = s.substr(x + 1);
    // The numbers go straight into the caller's variables, so a refused size may already have
    // changed one of them. ParseOptions drops its Options in that case.
    auto [pw, ew] = std::from_chars(w.data(), w.data() + w.size(), width);
    auto [ph, eh] = std::from_chars(h.data(), h.data() + h.size(), height);
    // Comparing the end pointers refuses trailing text such as "720px". An empty side or a number
    // too large for an int shows up in the error code, and a negative one parses but falls to the
    // range test.
    return ew == std::errc() && eh == std::errc() && pw == w.data() + w.size() && ph == h.data() + h.size() &&
           width >= 1 && width <= 8192 && height >= 1 && height <= 8192;
}

// The largest number any option takes: seconds of game time (about eleven days).
constexpr float kMaxNumber = 1.0e6f;

// A plain decimal number from 0 to kMaxNumber: digits with at most one point, so that "inf",
// "nan", "1e39" and "0x10" are refused rather than read as something else.
bool ParseFloat(std::string_view s, float& out) {
    // The length limit also keeps the value far below the largest float, so the conversion cannot
    // overflow. It counts characters, not size: "0.12345678901234567" is refused for its 19
    // characters.
    if (s.empty() || s.size() > 16) return false;
    bool point = false;
    bool digit = false;
    // Signs, exponents, spaces and a second point all end in the last branch.
    for (char c : s) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    // A lone "." gets through the loop; ".5" and "5." have a digit and are accepted.
    if (!digit) return false;
    // strtof reads up to a terminating zero, which a string_view does not promise, so it gets a
    // copy that has one.
    const std::string copy(s);
    out = std::strtof(copy.c_str(), nullptr);
    // The limit itself is accepted. On a number above it out has already been written, so callers
    // must go by the result and not by the value.
    return out >= 0 && out <= kMaxNumber;
}

}  // namespace

// Returns a string literal, which the caller must not free. The defaults named in the text are set
// elsewhere, for example 720x1280, 0.5 and 0.75 in Options.h and the 540x960 window in main.cpp,
// so a change there needs one here too.
const char* UsageText() {
    return "usage: otoclinic [--headless] [--seconds S] [--data-dir DIR] [--channel NAME] [--seed N] [--dev] [--debug-ui]\n"
           "                 [--platform android|ios|linux] [--language CODE] [--resources DIR]\n"
           "                 [--press BUTTON[@SECONDS]]... [--screenshot FILE.png] [--size WxH] [--draw-all]\n"
           "                 [--render-stats]\n"
           "                 [--pose NAME [--patient NAME]]\n"
           "                 [--autoplay N [--report FILE|-] [--shots DIR] [--offer-videos F]\n"
           "                  [--vip-videos F] [--wipe-data]]\n"
           "                 [--ad-fill F] [--ad-latency S] [--ad-video watch|close|fail]\n"
           "                 [--store-login ok|fail|cancel] [--permission grant|deny|never]\n"
           "                 [--show-ad rv|interstitial|banner|feed@SECONDS]...\n"
           "  --headless      run without a window, at a fixed 1/60 s step; exit 4 when something could\n"
           "                  not be saved at the end (a full or read-only disk; the log says what)\n"
           "  --wait-lock     with --headless: wait while another game uses the data folder (else exit 3)\n"
           "  --seconds S     stop after S seconds of game time and exit 0\n"
           "  --data-dir DIR  keep the player's data in DIR (default: the per-user data folder)\n"
           "  --channel NAME  run as this distribution channel (e.g. Brisel, XiaoMi, Oppo)\n"
           "  --seed N        seed the random generator, so that a run can be replayed\n"
           "  --dev           development run: SDK calls are skipped, as inside the editor\n"
           "  --debug-ui      debug mode for this run: the debug buttons (level list, data wipe) and the\n"
           "                  on-screen log\n"
           "  --press B@T     publish a click of button B at T seconds of game time\n"
           "  --screenshot F  with --headless: draw offscreen and save the last frame as the PNG file F\n"
           "  --draw-all      with --screenshot or --shots: draw every frame offscreen, not only the\n"
           "                  pictures (slower; the pictures are the same)\n"
           "  --render-stats  print a line for each drawn frame: draw calls, triangles, texture and\n"
           "                  buffer bytes uploaded, full-screen passes, render-target switches, the\n"
           "                  CPU it took (waited for) and the tool in play; with --headless every\n"
           "                  frame is drawn offscreen\n"
           "  --size WxH      the screen size in pixels (default 720x1280; the window opens at 540x960)\n"
           "  --pose NAME     open the game scene with the camera in a fixed pose: start, approach,\n"
           "                  outer-ear, before-canal, move-in, in-canal, decoration\n"
           "  --patient NAME  with --pose: the patient in the chair (default female_suite_001)\n"
           "  --autoplay N    play N levels from the current one with a scripted finger; exit 1 when a\n"
           "                  level does not finish within 120 s of game time\n"
           "  --report FILE   with --autoplay: write what was played as JSON to FILE (- for stdout)\n"
           "  --shots DIR     with --autoplay: save a PNG in DIR as each tool comes in and half-way\n"
           "                  through its work (headless runs draw offscreen); before the first level\n"
           "                  also the tutorial's first step, the settings and the level list\n"
           "  --wipe-data     with --autoplay and --debug-ui: after the levels, open the settings and tap\n"
           "                  the data wipe (the next start is a first start)\n"
           "  --offer-videos F with --autoplay: the chance 0..1 that it takes a screen's rewarded-video\n"
           "                  offer, a decoration's among them (default 0.5)\n"
           "  --vip-videos F  with --autoplay: the chance 0..1 that it takes a VIP patient's offer\n"
           "                  (default 0.75; else it declines the offer)\n"
           "  The simulated Android SDKs (with --seed their outcomes repeat exactly):\n"
           "  --ad-fill F     chance 0..1 that an ad load fills (default 1)\n"
           "  --ad-latency S  seconds an ad load takes (default 1)\n"
           "  --ad-video V    what the player does with a shown video: watch (to the end), close (early),\n"
           "                  fail (the show itself fails); default watch\n"
           "  --store-login L the store's answer to a login: ok, fail or cancel (default ok)\n"
           "  --permission P  the answer to a permission request: grant, deny or never (default grant)\n"
           "  --show-ad K@T   ask the ad manager for an ad of kind K at T seconds of game time\n";
}

// Expects error to be empty on entry, because some branches fill it only when it still is. An
// option given twice keeps its last value, except --press and --show-ad, which add to their lists.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as this option's value and moves i past it, so the loop does not
        // read it as an option. A branch must call it just once, or it swallows two arguments.
        // What it takes is not looked at: in "--seed --dev" the seed gets "--dev" and is refused
        // as a number.
        auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--draw-all") {
            o.drawAll = true;
        } else if (a == "--render-stats") {
            o.renderStats = true;
        } else if (a == "--wait-lock") {
            o.waitLock = true;
        } else if (a == "--debug-ui") {
            o.debugUi = true;
        } else if (a == "--wipe-data") {
            o.wipeData = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            auto v = value(a);
            float s = 0;
            // Two failures meet here: a missing value, for which the lambda has already set the
            // message, and an unreadable number, for which it is still empty.
            if (!v || !ParseFloat(*v, s)) {
                if (error.empty()) error = "--seconds needs a number of seconds, not " + std::string(v.value_or(""));
                return std::nullopt;
            }
            // Stored as an optional, so a limit of 0 seconds stays different from no limit.
            o.seconds = s;
        } else if (a == "--seed") {
            auto v = value(a);
            unsigned seed = 0;
            if (!v) return std::nullopt;
            // Reading into an unsigned refuses a minus sign, and a number too large for it comes
            // back as an error. The end pointer catches leftovers, as in "12abc".
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || p != v->data() + v->size()) {
                error = "--seed needs a whole number, not " + std::string(*v);
                return std::nullopt;
            }
            // Seed 0 is a real seed: main falls back to the clock only when the optional is unset.
            o.seed = seed;
        } else if (a == "--data-dir" || a == "--channel" || a == "--platform" || a == "--language" ||
                   a == "--resources" || a == "--patient") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // An empty string in Options means the option was not given, so an empty value would
            // be silently ignored; for --patient it would wipe out the default name.
            if (v->empty()) {
                error = std::string(a) + " needs a value, not an empty one";
                return std::nullopt;
            }
            // Just one of these tests matches. The texts are stored as they are: the platform's
            // name is checked after the loop and the channel's in main.
            if (a == "--data-dir") o.dataDir = *v;
            if (a == "--channel") o.channel = *v;
            if (a == "--platform") o.platform = *v;
            if (a == "--language") o.language = *v;
            if (a == "--resources") o.resources = *v;
            if (a == "--patient") o.patient = *v;
        } else if (a == "--screenshot") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // An empty name would look like no screenshot at all to the later tests.
            if (v->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            o.screenshot = *v;
        } else if (a == "--size") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (!ParseSize(*v, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels (1 to 8192 each), not " + std::string(*v);
                return std::nullopt;
            }
            // Lets main tell a size that was asked for from the defaults: without it the window
            // opens at 540x960, even though width and height hold 720 and 1280.
            o.sizeGiven = true;
        } else if (a == "--pose") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // Looked up here so that main can use the result of the same lookup without testing
            // it. The names in the message are written by hand and must follow the table of poses.
            if (!GameCameraPoses::Find(*v)) {
                error = "--pose needs one of start, approach, outer-ear, before-canal, move-in, in-canal, decoration, not " +
                        std::string(*v);
                return std::nullopt;
            }
            o.pose = *v;
        } else if (a == "--autoplay") {
            auto v = value(a);
            if (!v) return std::nullopt;
            int n = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // Zero is refused because autoplay == 0 stands for no autoplayer.
            if (ec != std::errc() || p != v->data() + v->size() || n < 1 || n > 100000) {
                error = "--autoplay needs a number of levels (1 or more), not " + std::string(*v);
                return std::nullopt;
            }
            o.autoplay = n;
        } else if (a == "--report" || a == "--shots") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = std::string(a) + (a == "--report" ? " needs a file name or -" : " needs a folder");
                return std::nullopt;
            }
            (a == "--report" ? o.report : o.shots) = *v;
        } else if (a == "--offer-videos" || a == "--vip-videos") {
            auto v = value(a);
            float f = 0;
            // The order matters: v is read only once it is known to be there. "1.5" is a good
            // number for ParseFloat and is refused by the last test, with the message still to be
            // written.
            if (!v || !ParseFloat(*v, f) || f > 1.0f) {
                if (error.empty()) error = std::string(a) + " needs a chance from 0 to 1, not " + std::string(v.value_or(""));
                return std::nullopt;
            }
            (a == "--offer-videos" ? o.offerVideos : o.vipVideos) = f;
        } else if (a == "--ad-fill" || a == "--ad-latency") {
            auto v = value(a);
            float f = 0;
            // A fill chance ends at 1 and a latency at 3600 seconds; the last test matters only
            // for the latency.
            if (!v || !ParseFloat(*v, f) || (a == "--ad-fill" && f > 1.0f) || f > 3600.0f) {
                if (error.empty()) {
                    error = std::string(a) + (a == "--ad-fill" ? " needs a chance from 0 to 1, not " : " needs seconds, not ") +
                            std::string(v.value_or(""));
                }
                return std::nullopt;
            }
            (a == "--ad-fill" ? o.sdk.adFill : o.sdk.adLatency) = f;
        } else if (a == "--ad-video" || a == "--store-login" || a == "--permission") {
            auto v = value(a);
            if (!v) return std::nullopt;
            bool ok = false;
            // The last branch stands for --permission without naming it, so an option added to the
            // outer condition needs a branch of its own here and its words in the message below.
            if (a == "--ad-video") {
                const auto c = oto::simsdk::ParseAdVideoChoice(*v);
                ok = c.has_value();
                if (ok) o.sdk.adVideo = *c;
            } else if (a == "--store-login") {
                const auto c = oto::simsdk::ParseStoreLoginChoice(*v);
                ok = c.has_value();
                if (ok) o.sdk.storeLogin = *c;
            } else {
                const auto c = oto::simsdk::ParsePermissionChoice(*v);
                ok = c.has_value();
                if (ok) o.sdk.permission = *c;
            }
            if (!ok) {
                error = std::string(a) + " needs " +
                        (a == "--ad-video" ? "watch, close or fail" : a == "--store-login" ? "ok, fail or cancel" : "grant, deny or never") +
                        ", not " + std::string(*v);
                return std::nullopt;
            }
        } else if (a == "--show-ad") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // Borrows the press type: button holds the kind of ad.
            ScriptedPress show;
            const size_t at = v->find('@');
            show.button = std::string(v->substr(0, at));
            const bool kindOk = show.button == "rv" || show.button == "interstitial" || show.button == "banner" ||
                                show.button == "feed";
            if (!kindOk || (at != std::string_view::npos && !ParseFloat(v->substr(at + 1), show.atSeconds))) {
                error = "--show-ad needs rv, interstitial, banner or feed, with @SECONDS, not " + std::string(*v);
                return std::nullopt;
            }
            // main compares the times on every frame, so the order on the command line counts only
            // between entries that fall due in the same frame.
            o.showAds.push_back(show);
        } else if (a == "--press") {
            auto v = value(a);
            if (!v) return std::nullopt;
            ScriptedPress press;
            // The first @ ends the name, so a button name cannot contain one: "A@B@3" leaves "B@3"
            // as the time and is refused.
            const size_t at = v->find('@');
            press.button = std::string(v->substr(0, at));
            if (at != std::string_view::npos && !ParseFloat(v->substr(at + 1), press.atSeconds)) {
                error = "--press needs BUTTON or BUTTON@SECONDS, not " + std::string(*v);
                return std::nullopt;
            }
            // Catches "@5", whose time is fine but whose name is empty.
            if (press.button.empty()) {
                error = "--press needs a button name";
                return std::nullopt;
            }
            o.presses.push_back(press);
        } else {
            // Stray words end up here, and so does the form "--seconds=5", since a value has to be
            // an argument of its own.
            error = "unknown argument " + std::string(a);
            return std::nullopt;
        }
    }
    if (o.waitLock && !o.headless && error.empty()) {
        error = "--wait-lock works with --headless";
    }
    // Combinations are tested after the loop so that the order of the options does not matter:
    // --screenshot may come before --headless.
    if (!o.screenshot.empty() && !o.headless) {
        error = "--screenshot works with --headless";
        return std::nullopt;
    }
    if ((!o.report.empty() || !o.shots.empty()) && o.autoplay == 0) {
        error = "--report and --shots work with --autoplay";
        return std::nullopt;
    }
    // Both are needed, so either one missing refuses the run.
    if (o.wipeData && (o.autoplay == 0 || !o.debugUi)) {
        error = "--wipe-data works with --autoplay and --debug-ui (the wipe is a debug button)";
        return std::nullopt;
    }
    // A pose run opens the game scene directly and sets the camera again on each frame, while the
    // autoplayer begins at the start scene.
    if (o.autoplay > 0 && !o.pose.empty()) {
        error = "--autoplay and --pose cannot be combined";
        return std::nullopt;
    }
    // PlatformFromName in main turns a name it does not know into Linux, so a misspelt one has to
    // be stopped here. Empty leaves the platform as it is.
    if (!o.platform.empty() && o.platform != "android" && o.platform != "ios" && o.platform != "linux") {
        error = "--platform must be android, ios or linux";
        return std::nullopt;
    }
    return o;
}

// Changes the disk: the pictures' folder stays behind even when the run ends early for another
// reason.
bool CheckOutputs(const Options& options, std::string& error) {
    namespace fs = std::filesystem;
    // With an error code the filesystem calls report a failure here instead of throwing.
    std::error_code ec;
    if (!options.report.empty() && options.report != "-") {
        // Asked before the file is opened, because opening it for appending creates it.
        const bool existed = fs::exists(options.report, ec);
        // Append mode leaves the contents of an earlier report alone; plain output mode would
        // empty it.
        std::ofstream probe(options.report, std::ios::app);
        if (!probe) {
            error = "--report cannot write " + options.report + ": " + std::strerror(errno);
            return false;
        }
        // Closed before the removal, since some systems do not delete an open file.
        probe.close();
        if (!existed) fs::remove(options.report, ec);
    }
    if (!options.shots.empty()) {
        // A path that does not exist yet passes and is made below; only something there that is
        // not a folder is refused.
        if (fs::exists(options.shots, ec) && !fs::is_directory(options.shots, ec)) {
            error = "--shots needs a folder, and " + options.shots + " is a file";
            return false;
        }
        // Makes missing parent folders too. It returns false for a folder that is already there,
        // which is no failure, so the error code is tested and not the result.
        fs::create_directories(options.shots, ec);
        if (ec) {
            error = "--shots cannot make the folder " + options.shots + ": " + ec.message();
            return false;
        }
    }
    return true;
}
