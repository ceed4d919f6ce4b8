#pragma once
// The settings switch of a sound layer: a click turns the layer's stored setting over, mutes or
// unmutes the layer, and shows the "on" or the "off" look. With `All` it turns both settings
// over (music first) and shows the music's state.
//
// It is a common button: a click (sound, name, cool-down as for every button) calls OnClick().
#include "engine/assets/FieldReader.h"
#include "engine/core/Object.h"
#include "src/ui/NuvCommButtonView.h"
#include "src/ui/NuvSoundManager.h"

namespace NuvFramework {

class NuvAudioToggleBtn : public NuvCommButtonView {
  public:
    SoundLayer selfLayer = SoundLayer::Music;
    oto::Handle<oto::GameObject> enableUi;   // shown while the layer is on
    oto::Handle<oto::GameObject> disableUi;  // shown while it is off
    bool IsOn = true;

    // Fields: "selfLayer" ("Music", "Main", "All" or 0..2), "enableUi", "disableUi", and the
    // common button's.
    void Fields(oto::FieldReader& r) override;

    void OnClick();
    void OnBtnClickEvent() override { OnClick(); }
    // Shows the look of the stored setting.
    void RefreshUi();

  protected:
    void Start() override;
};

}  // namespace NuvFramework
