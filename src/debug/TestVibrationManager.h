#pragma once
// The vibration test screen: hold "PressBtn" to play the pattern of the AHAP field again and
// again (one play per TimeDuration seconds), "OnceBtn" plays it once, "ImportBtn" fetches a
// pattern from the development server's address in the address field (plain HTTP GET, off the
// main thread), puts it in the AHAP field, makes the controller wave form from it and takes its
// "Metadata" -> "Duration". Its buttons report to ClickChildBtn ("PressDown"/"PressUp" from the
// press button's down and up).
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/device/Haptics.h"
#include "engine/ui/InputField.h"
#include "src/ui/NuvButtonAction.h"

class TestVibrationManager : public oto::Component, public NuvFramework::IChildBtnReceiver {
  public:
    static constexpr const char* kDefaultUrl = "http://192.168.1.10:8080/Rumble.json";

    oto::Handle<oto::InputField> UrlText;
    oto::Handle<oto::InputField> AhapText;
    oto::Handle<oto::InputField> DurationText;
    // The rumble wave form asset and its multipliers.
    std::string waveformPath = "_Vibration/RumbleToolWaveAsset";
    float intensityMultiplier = 1;
    float sharpnessMultiplier = 1;
    oto::RumbleWaveForm waveformAsset;
    float TimeDuration = 0.2f;
    bool InVibration = false;
    bool IsOressDown = false;
    bool InDownloading = false;

    void ClickChildBtn(const std::string& pName) override;
    // A fetched text: into the AHAP field, the wave form and the duration.
    void ApplyImported(const std::string& pText);
    void Fields(oto::FieldReader& r) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void PlayOnce();
    void StartDownload();
    oto::Co HoldOff();
};
