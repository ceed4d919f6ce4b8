// otoclinic: the game. In a window, or headless at a fixed step for tests and the autoplayer.
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "Autoplayer.h"
#include "LaunchClock.h"
#include "Options.h"
#include "RenderStatsPrint.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/DataFolderLock.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/device/Window.h"
#include "engine/simsdk/SimSdks.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "src/ads/NuvAdsManager.h"
#include "src/data/AdsItemData.h"
#include "src/data/RecordFile.h"
#include "src/data/SaveStatus.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/MultiPlatformType.h"
#include "src/frame/NuvEvents.h"
#include "src/frame/RegisterGameComponents.h"
#include "src/ui/NuvBackEventService.h"
#include "src/ui/NuvCommButtonView.h"
#include "src/gameplay/GameCameraPoses.h"
#include "src/gameplay/GameManager.h"

namespace {

// Headless time advances by this much per frame whatever the clock says: 60 frames make one second
// of game time, however fast they run.
constexpr float kHeadlessStep = 1.0f / 60.0f;

// The last return serves "linux" and anything unknown; ParseOptions lets only the three known
// names through, and main skips the call when none was given.
oto::RuntimePlatform PlatformFromName(const std::string& name) {
    if (name == "android") return oto::RuntimePlatform::Android;
    if (name == "ios") return oto::RuntimePlatform::IPhonePlayer;
    return oto::RuntimePlatform::LinuxPlayer;
}

// --show-ad: the kinds a screen can ask the ad manager for.
void ShowAdFromCommandLine(const std::string& kind) {
    NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance();
    if (ads == nullptr) {
        oto::Debug::LogWarning("--show-ad " + kind + ": there is no ad manager yet");
        return;
    }
    oto::Debug::Log("--show-ad " + kind);
    if (kind == "rv") {
        ads->ShowRewardVideo(std::make_shared<AdsItemData>("CommandLineRv", 1));
    } else if (kind == "interstitial") {
        if (ads->IsPageAdsReady()) {
            ads->ShowPageAds();
        } else {
            oto::Debug::LogWarning("--show-ad interstitial: no page ad is ready");
        }
    } else if (kind == "banner") {
        ads->ShowBanner();
    } else if (kind == "feed") {
        ads->ShowFeedAds();
    }
}

// True when the UI's selected object carries an InputField. No event system or no selection counts
// as false.
bool TextFieldHasKeyboard() {
    oto::EventSystem* es = oto::EventSystem::current();
    oto::GameObject* selected = es != nullptr ? es->currentSelectedGameObject() : nullptr;
    return selected != nullptr && selected->GetComponent<oto::InputField>() != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "otoclinic: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    const Options& options = *parsed;
    if (!options.help && !CheckOutputs(options, error)) {
        std::fprintf(stderr, "otoclinic: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }

    oto::Application::SetHeadless(options.headless);
    oto::Application::SetEditor(options.dev);
    if (!options.platform.empty()) oto::Application::SetPlatform(PlatformFromName(options.platform));
    if (!options.language.empty()) {
        oto::Application::SetSystemLanguage(oto::Application::LanguageFromLocale(options.language));
    }
    if (!options.resources.empty()) oto::Resources::SetRoot(options.resources);
    if (!oto::Application::ChooseDataFolder(options.dataDir)) return 1;
    const std::string data = oto::Application::persistentDataPath();
    // The data folder belongs to one running game: a second one would lose the first one's saves.
    oto::DataFolderLock folderLock;
    std::function<void(long)> waitForHolder;
    if (options.waitLock) {
        waitForHolder = [&data](long pid) {
            std::fprintf(stderr, "otoclinic: waiting for the game (process %ld) that uses the data folder %s\n", pid,
                         data.c_str());
        };
    }
    const oto::DataFolderLock::Outcome lock = folderLock.Take(data, waitForHolder);
    if (lock.kind == oto::DataFolderLock::Kind::Busy) {
        std::fprintf(stderr,
                     "otoclinic: the data folder %s is in use by another game (process %ld); close that one first%s\n",
                     data.c_str(), lock.holderPid, options.headless ? ", or wait for it with --wait-lock" : "");
        return 3;
    }
    if (lock.kind == oto::DataFolderLock::Kind::Failed) {
        std::fprintf(stderr, "otoclinic: the data folder %s cannot be locked: %s\n", data.c_str(), lock.error.c_str());
        return 1;
    }
    if (!oto::Debug::SetLogFile(data + "/otoclinic.log")) {
        oto::Debug::LogWarning("The log file in " + data + " cannot be opened; logging to stderr only");
    }
    RecordFile::RemoveStaleTemporaries(data);
    // Refused before a window opens, so that a bad argument does not flash one.
    if (!options.channel.empty() && !MultiPlatformTypeFromName(options.channel)) {
        std::fprintf(stderr, "otoclinic: unknown channel %s\n", options.channel.c_str());
        return 2;
    }
    std::unique_ptr<oto::Window> window;
    if (!options.headless) {
        window = oto::Window::Open("Otoclinic", options.sizeGiven ? options.width : 540,
                                   options.sizeGiven ? options.height : 960);
        if (!window) {
            std::fprintf(stderr, "otoclinic: no window could open; try --headless\n");
            return 1;
        }
    } else {
        oto::Screen::SetSize(options.width, options.height);
        // Pictures of a headless run come from an offscreen GL context; without one there is
        // nothing to draw with.
        if (!options.screenshot.empty() || !options.shots.empty() || options.renderStats) {
            window = oto::Window::OpenOffscreen(options.width, options.height);
            if (!window) {
                std::fprintf(stderr, "otoclinic: no offscreen GL context for --screenshot, --shots or --render-stats\n");
                return 1;
            }
            // Nobody looks at a headless frame: only the pictures are drawn, unless asked.
            oto::RenderSystem::SetDrawOnlyCaptured(!options.drawAll && !options.renderStats);
        }
    }
    // The window shows the start screen's black at once; the stored preferences, the start
    // scene and everything after them load behind that frame.
    if (window && !options.headless) {
        oto::RenderSystem::RenderFrame();
        window->Present();
        oto::Debug::Log("First frame shown " + std::to_string(launch_clock::SecondsSinceLaunch()) + " s after launch");
    }
    oto::PlayerPrefs::Open(data + "/prefs.db");
    if (options.seed) {
        oto::Random::InitState(*options.seed);
    } else {
        oto::Random::InitFromClock();
    }
    oto::Debug::Log("otoclinic " + oto::Application::version() + " starting; data folder " + data +
                    "; seed " + std::to_string(oto::Random::seed()));
    if (options.debugUi) {
        auto& settings = NuvFramework::GlobalSettingData::Instance();
        settings.isDebugMode = true;
        settings.EnableGUIDebug = true;
    }
    if (!options.channel.empty() && !NuvFramework::GlobalSettingData::SetChannelOverride(options.channel)) {
        std::fprintf(stderr, "otoclinic: unknown channel %s\n", options.channel.c_str());
        return 2;
    }

    // The Android side: the simulated Java runtime with its simulated SDKs, behaving as the
    // command line says. Headless without the autoplayer nobody taps a shown ad, so the
    // simulated player's choice is applied when its countdown ends.
    oto::simsdk::SimSdkSettings::Current() = options.sdk;
    oto::simsdk::SimSdkSettings::Current().autoAnswerAds = options.headless && options.autoplay == 0;
    std::shared_ptr<oto::SimJavaRuntime> java = oto::simsdk::InstallSimulatedRuntime(oto::Random::seed());
    oto::Debug::Log("Java bridge: " + java->name() + "; ads fill " + std::to_string(options.sdk.adFill) + ", latency " +
                    std::to_string(options.sdk.adLatency) + " s, video " +
                    std::string(oto::simsdk::Name(options.sdk.adVideo)));

    oto::RegisterRenderComponents();
    RegisterGameComponents();
    oto::World world;
    java->Attach(world);
    oto::SceneManager::SetBuildScenes({"Scenes/StartScene", "Scenes/GameScene"});
    oto::SceneManager::Attach(world);
    SaveStatus::Attach(world);

    // Scripted button presses, for headless runs.
    std::vector<ScriptedPress> presses = options.presses;
    world.AddSystem(oto::FramePhase::Input, [&presses] {
        for (auto it = presses.begin(); it != presses.end();) {
            if (oto::Time::time() + 1e-6f >= it->atSeconds) {
                oto::Debug::Log("Scripted press: " + it->button);
                if (!NuvFramework::NuvCommButtonView::ClickByName(it->button)) NuvEvents::uiButtonClickEvent(it->button);
                it = presses.erase(it);
            } else {
                ++it;
            }
        }
    });

    // Ads asked for from the command line, as a screen would ask for them.
    std::vector<ScriptedPress> showAds = options.showAds;
    world.AddSystem(oto::FramePhase::Input, [&showAds] {
        for (auto it = showAds.begin(); it != showAds.end();) {
            if (oto::Time::time() + 1e-6f >= it->atSeconds) {
                ShowAdFromCommandLine(it->button);
                it = showAds.erase(it);
            } else {
                ++it;
            }
        }
    });

    // The autoplayer's finger, once per frame before the UI takes the input.
    std::unique_ptr<Autoplayer> autoplayer;
    if (options.autoplay > 0) {
        autoplayer = std::make_unique<Autoplayer>(AutoplaySettings{options.autoplay, options.report, options.shots, options.sdk.adVideo,
                                                                       oto::Random::seed(), options.offerVideos,
                                                                       options.vipVideos});
        autoplayer->SetWipeData(options.wipeData);
        world.AddSystem(oto::FramePhase::Input, [&autoplayer] { autoplayer->Tick(); });
    }

    oto::RenderSystem::Attach(world);
    if (options.renderStats) AttachRenderStatsPrint(world);
    const bool windowed = window && !options.headless;

    // A pose picture opens the game scene directly and holds the camera in the pose.
    if (!oto::SceneManager::LoadSceneNow(options.pose.empty() ? 0 : 1)) return 1;
    if (!options.pose.empty()) {
        const GameCameraPose pose = *GameCameraPoses::Find(options.pose);
        if (!GameCameraPoses::Apply(world, pose, oto::Screen::width(), oto::Screen::height())) return 1;
        // A patient in the chair, where the game seats one.
        if (oto::GameObject* patient = oto::Instantiate(oto::Prefab::Load(options.patient))) {
            patient->transform()->SetLocalPosition({0.15f, 0.81f, 6.33f});
            patient->transform()->SetLocalEulerAngles({0.0f, -17.16f, 0.0f});
        }
        world.AddSystem(oto::FramePhase::Tweens, [&world, pose] {
            GameCameraPoses::Apply(world, pose, oto::Screen::width(), oto::Screen::height());
        });
    }

    oto::WindowEvents events;
    events.quit = [] { oto::Application::Quit(); };
    events.focus = [&world](bool f) {
        world.SendApplicationFocus(f);
        if (!f) SaveStatus::SaveNow();
    };
    events.pause = [&world](bool p) {
        world.SendApplicationPause(p);
        if (p) SaveStatus::SaveNow();
    };
    events.back = [] { NuvFramework::NuvBackEventService::HandleBackKey(); };
    // Pointers, wheel, text and editing keys go to the UI's event system.
    events.pointerDown = [](int id, float x, float y) { oto::EventSystem::InjectPointerDown(id, {x, y}); };
    events.pointerMove = [](int id, float x, float y) { oto::EventSystem::InjectPointerMove(id, {x, y}); };
    events.pointerUp = [](int id, float x, float y) { oto::EventSystem::InjectPointerUp(id, {x, y}); };
    events.scroll = [](float x, float y, float dx, float dy) {
        oto::EventSystem::InjectScroll({x, y}, {dx, dy});
    };
    events.text = [](const std::string& utf8) {
        oto::EventSystem::InjectText(utf8);
        // A keyboard's single letters are the game scene's development shortcuts, unless an
        // input field has it (touch devices have no such keys).
        if (utf8.size() != 1 || TextFieldHasKeyboard()) return;
        if (GameManager* gm = GameManager::Instance()) gm->ProcessDevelopmentKey(utf8[0]);
    };
    events.key = [](oto::WindowKey key) {
        switch (key) {
            case oto::WindowKey::Backspace:
                oto::EventSystem::InjectKey(oto::UiKey::Backspace);
                break;
            case oto::WindowKey::Delete:
                oto::EventSystem::InjectKey(oto::UiKey::Delete);
                break;
            case oto::WindowKey::Return:
                oto::EventSystem::InjectKey(oto::UiKey::Return);
                break;
            case oto::WindowKey::Tab:
                oto::EventSystem::InjectKey(oto::UiKey::Tab);
                break;
        }
    };

    // A pose picture needs only a few frames.
    std::optional<float> stopAt = options.seconds;
    if (!options.pose.empty() && !stopAt) stopAt = 0.1f;
    auto last = std::chrono::steady_clock::now();
    while (!oto::Application::quitRequested()) {
        if (stopAt && oto::Time::time() + 1e-6f >= *stopAt) break;
        float dt = kHeadlessStep;
        if (windowed) {
            const oto::EventSystem* es = oto::EventSystem::current();
            window->SetTextInputActive(es != nullptr && es->wantsTextInput());
            window->PumpEvents(events);
            const auto now = std::chrono::steady_clock::now();
            dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
        }
        world.Step(dt);
        // Headless pictures draw offscreen: those frames are finished here too.
        if (window) window->Present();
        if (windowed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int exitCode = 0;
    if (autoplayer) exitCode = autoplayer->Finish();
    // A run drawing only its captured frames draws the last one for its picture.
    if (!options.screenshot.empty() && oto::RenderSystem::drawOnlyCaptured()) oto::RenderSystem::RenderFrame();
    if (!options.screenshot.empty() && !oto::ScreenCapture::CaptureScreenshotNow(options.screenshot) && exitCode == 0) {
        exitCode = 1;
    }
    world.SendApplicationQuit();
    // Exit code 4: something the player earned could not be saved (the log says what).
    if (!SaveStatus::FinishRun() && options.headless) exitCode = 4;
    oto::Debug::Log("otoclinic stops after " + std::to_string(oto::Time::frameCount()) + " frames, " +
                    std::to_string(oto::Time::time()) + " s of game time, in scene " +
                    oto::SceneManager::activeSceneName());
    oto::RenderSystem::Detach(world);
    oto::SceneManager::Detach(world);
    java->Detach();
    return exitCode != 0 ? exitCode : oto::Application::exitCode();
}
