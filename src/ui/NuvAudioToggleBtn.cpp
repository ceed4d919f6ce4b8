/*
 * Flips the stored sound settings of its layer, mutes the sound manager to match, then redraws
 * from the stored values and reports the new state. The settings are the source of truth; IsOn is
 * only a copy taken by RefreshUi.
 */
#include "src/ui/NuvAudioToggleBtn.h"

#include "engine/core/GameObject.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"

namespace NuvFramework {

void NuvAudioToggleBtn::Fields(oto::FieldReader& r) {
    NuvCommButtonView::Fields(r);
    r("selfLayer", selfLayer)("enableUi", enableUi)("disableUi", disableUi);
}

void NuvAudioToggleBtn::Start() {
    RefreshUi();
}

void NuvAudioToggleBtn::RefreshUi() {
    IsOn = selfLayer == SoundLayer::Main ? GameData::EnableEffectMusic() : GameData::EnableBgMusic();
    if (enableUi) enableUi->SetActive(IsOn);
    if (disableUi) disableUi->SetActive(!IsOn);
}

void NuvAudioToggleBtn::OnClick() {
    NuvSoundManager* sound = NuvSoundManager::Instance();
    if (selfLayer == SoundLayer::Music || selfLayer == SoundLayer::All) {
        GameData::SetEnableBgMusic(!GameData::EnableBgMusic());
        // Reads the setting back after the flip. With All each setting turns over by itself: music
        // on and effects off become music off and effects on.
        if (sound != nullptr) sound->MuteSoundByLayer(SoundLayer::Music, !GameData::EnableBgMusic());
    }
    if (selfLayer == SoundLayer::Main || selfLayer == SoundLayer::All) {
        GameData::SetEnableEffectMusic(!GameData::EnableEffectMusic());
        if (sound != nullptr) sound->MuteSoundByLayer(SoundLayer::Main, !GameData::EnableEffectMusic());
    }
    RefreshUi();
    if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance()) {
        // IsOn was renewed by RefreshUi just above, so the event carries the state after the
        // click.
        analysis->SendEventByDic("Setting_popup_sound", {{"Action", IsOn ? "on" : "off"}});
    }
}

}  // namespace NuvFramework
