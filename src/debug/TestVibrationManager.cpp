/*
 * Plays vibration patterns from a test screen. Button names set or clear a held flag; Update turns
 * the held flag into one play plus a hold-off coroutine, and plays again once that ends. An import
 * fetches on a worker thread and posts the result to the main loop, where the fields and the wave
 * form change. InVibration and InDownloading keep a second repeat or download from starting while
 * one runs.
 */
#include "src/debug/TestVibrationManager.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/MainLoop.h"
#include "src/debug/NuvOnGUIDebug.h"
#include "src/debug/PlainHttpGet.h"
#include "src/platform/GameVibrationTool.h"

namespace {

// %g drops trailing zeros: 0.2f becomes "0.2" and 1 becomes "1".
std::string Decimal(float pValue) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(pValue));
    return text;
}

}  // namespace

void TestVibrationManager::Fields(oto::FieldReader& r) {
    r("UrlText", UrlText)("AhapText", AhapText)("DurationText", DurationText)("waveformPath", waveformPath);
    r("intensityMultiplier", intensityMultiplier)("sharpnessMultiplier", sharpnessMultiplier);
    r("TimeDuration", TimeDuration);
}

void TestVibrationManager::Start() {
    if (auto wave = GameVibrationTool::LoadRumbleWaveForm(waveformPath)) waveformAsset = *wave;
    if (DurationText) DurationText->SetTextWithoutNotify(Decimal(TimeDuration));
    if (UrlText) UrlText->SetTextWithoutNotify(kDefaultUrl);
}

void TestVibrationManager::Update() {
    if (!IsOressDown || InVibration) return;
    if (DurationText) {
        const std::string& text = DurationText->text();
        char* end = nullptr;
        const float value = std::strtof(text.c_str(), &end);
        // The field counts only when strtof consumed all of it and the value is positive: "0.3" is
        // taken, while "0.3s", "0" or an empty field keep the previous duration.
        if (!text.empty() && end == text.c_str() + text.size() && value > 0) TimeDuration = value;
    }
    PlayOnce();
    InVibration = true;
    StartCoroutine(HoldOff());
}

oto::Co TestVibrationManager::HoldOff() {
    // Releasing the button does not shorten this wait, so a quick second press plays only after it
    // ends.
    co_await oto::WaitForSeconds{TimeDuration};
    InVibration = false;
}

void TestVibrationManager::PlayOnce() {
    GameVibrationTool::PlayVibration(AhapText ? AhapText->text() : "",
                                     waveformAsset.empty() ? nullptr : &waveformAsset);
}

void TestVibrationManager::ClickChildBtn(const std::string& pName) {
    if (pName == "PressDown") {
        IsOressDown = true;
    } else if (pName == "PressUp") {
        IsOressDown = false;
    } else if (pName == "OnceBtn") {
        PlayOnce();
    } else if (pName == "ImportBtn") {
        if (!InDownloading) StartDownload();
    }
}

void TestVibrationManager::StartDownload() {
    InDownloading = true;
    NuvOnGUIDebug::Log("Start Download ");
    // Read on the main thread before the worker starts, so the worker gets its own copy and
    // touches no input field.
    const std::string url = UrlText ? UrlText->text() : kDefaultUrl;
    // A handle instead of a plain pointer, so the posted step can tell that the component is gone.
    const oto::Handle<TestVibrationManager> self(this);
    std::thread([url, self] {
        PlainHttpResult result = PlainHttpGet::Fetch(url);
        oto::MainLoop::Post([self, result = std::move(result)] {
            if (!self) return;  // the screen went while the fetch ran
            self->InDownloading = false;
            if (!result.ok) {
                NuvOnGUIDebug::Log("Error " + result.error);
                return;
            }
            self->ApplyImported(result.body);
            NuvOnGUIDebug::Log("Sucess ");
        });
    }).detach();
}

void TestVibrationManager::ApplyImported(const std::string& pText) {
    if (AhapText) AhapText->SetText(pText);
    waveformAsset = GameVibrationTool::AHAPtoRumbleWaveForm(pText, intensityMultiplier, sharpnessMultiplier);
    // Parsing without exceptions: malformed text gives a value that is no object, and the method
    // returns with the duration field unchanged, though the pattern text and wave form are already
    // replaced.
    const nlohmann::json doc = nlohmann::json::parse(pText, nullptr, false);
    if (!doc.is_object() || !doc.contains("Metadata") || !doc["Metadata"].is_object()) return;
    const nlohmann::json& duration = doc["Metadata"].value("Duration", nlohmann::json());
    // Only the field changes here; TimeDuration follows when Update next parses it for a held
    // play.
    if (duration.is_number() && DurationText) DurationText->SetText(Decimal(duration.get<float>()));
    if (duration.is_string() && DurationText) DurationText->SetText(duration.get<std::string>());
}
