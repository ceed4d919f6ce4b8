#pragma once
// All game audio: clips by resource path, played on the music layer or the main (effects) layer,
// so that music and effects can be muted, paused and stopped separately. Each layer keeps its
// sources in a list and reuses one that has finished before adding another. One per process, on
// the persistent root.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/ui/SoundLayer.h"

template <>
struct oto::EnumNames<SoundLayer> {
    static std::optional<SoundLayer> FromName(std::string_view name);
};

namespace NuvFramework {

class NuvSoundManager : public oto::Component {
  public:
    static NuvSoundManager* Instance() { return s_Instance.get(); }

    std::vector<oto::Handle<oto::AudioSource>> allMainLayerAudio;
    std::vector<oto::Handle<oto::AudioSource>> allMusicLayerAudio;
    bool isMuteMusicLayer = false;
    bool isMuteMainLayer = false;
    bool isPauseMusicLayer = false;
    bool isPauseMainLayer = false;

    // Plays the clip at `pSoundName` on a finished source of the layer that sits on the target
    // (the manager's own object when there is no target), or on a new source added there. An
    // empty name or a missing clip plays nothing. Gives the source, or null.
    oto::AudioSource* PlaySound(const std::string& pSoundName, SoundLayer pSoundLayer = SoundLayer::Main,
                                bool pIsLoop = false, oto::GameObject* pTargetObj = nullptr,
                                float pVolume = 1.0f, float pDelayTime = 0.0f);
    // Plays on the target's own audio source (added when it has none); the source joins the
    // layer. Gives the source, or null when the clip is missing.
    oto::AudioSource* PlayOnTarget(oto::GameObject* pTarget, const std::string& pClipName,
                                   SoundLayer pSoundLayer = SoundLayer::Main, bool pLoop = false,
                                   float pVolume = 1.0f);
    // Stops every audio source on the target.
    void StopOnTarget(oto::GameObject* pTarget);

    void MuteSoundByLayer(SoundLayer pLayer, bool pIsMute);
    void PauseSoundByLayer(SoundLayer pLayer, bool pIsPause);
    // Stops the layer's sources and empties its list; the sources the manager added are removed
    // from their objects.
    void StopSoundByLayer(SoundLayer pLayer);
    void MuteSoundAll(bool pIsMute);
    void PauseSoundAll(bool pIsPause);
    void StopAll();
    [[nodiscard]] bool IsSoundMuteByLayer(SoundLayer pLayer) const;
    [[nodiscard]] bool IsSoundPauseByLayer(SoundLayer pLayer) const;

  protected:
    void Awake() override;

  private:
    // Music picks the music list and flags; Main and All the main ones.
    std::vector<oto::Handle<oto::AudioSource>>& ListOf(SoundLayer pLayer);
    bool& MuteFlagOf(SoundLayer pLayer);
    bool& PauseFlagOf(SoundLayer pLayer);
    static void Join(std::vector<oto::Handle<oto::AudioSource>>& list, oto::AudioSource* source);
    oto::AudioSource* AddSource(oto::GameObject* target);

    std::vector<oto::Handle<oto::AudioSource>> m_Added;  // the sources this manager put on objects

    static inline oto::Handle<NuvSoundManager> s_Instance;
};

}  // namespace NuvFramework
