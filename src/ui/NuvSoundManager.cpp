/*
 * Plays clips through audio sources that are grouped into a music list and a main list, each with
 * its own mute and pause flags. PlaySound and PlayOnTarget find or add a source, set it up and
 * join it to the layer's list; the layer calls then walk that list and raise the matching event in
 * NuvEvents. Sources that the manager added are also remembered in m_Added, which decides whether
 * stopping a layer destroys a source or just silences it.
 */
#include "src/ui/NuvSoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/frame/NuvEvents.h"

// The match is exact and case-sensitive; any other name gives no value.
std::optional<SoundLayer> oto::EnumNames<SoundLayer>::FromName(std::string_view name) {
    if (name == "Music") return SoundLayer::Music;
    if (name == "Main") return SoundLayer::Main;
    if (name == "All") return SoundLayer::All;
    return std::nullopt;
}

namespace NuvFramework {

using oto::AudioSource;
using SourceList = std::vector<oto::Handle<AudioSource>>;

// The first instance wins: a later one removes just its own component and returns before touching
// the shared handle. A listener is added when the world has none, since sound needs one to be
// heard.
void NuvSoundManager::Awake() {
    if (s_Instance && s_Instance.get() != this) {
        oto::Destroy(this);
        return;
    }
    s_Instance = this;
    allMainLayerAudio.clear();
    allMusicLayerAudio.clear();
    if (oto::World::Current().FindObjectOfType<oto::AudioListener>() == nullptr) {
        gameObject()->AddComponent<oto::AudioListener>();
    }
}

SourceList& NuvSoundManager::ListOf(SoundLayer pLayer) {
    return pLayer == SoundLayer::Music ? allMusicLayerAudio : allMainLayerAudio;
}

bool& NuvSoundManager::MuteFlagOf(SoundLayer pLayer) {
    return pLayer == SoundLayer::Music ? isMuteMusicLayer : isMuteMainLayer;
}

bool& NuvSoundManager::PauseFlagOf(SoundLayer pLayer) {
    return pLayer == SoundLayer::Music ? isPauseMusicLayer : isPauseMainLayer;
}

// Keeps a source at most once in a list, so a reused source is not handled twice by the layer
// calls.
void NuvSoundManager::Join(SourceList& list, AudioSource* source) {
    if (std::find(list.begin(), list.end(), source) == list.end()) list.emplace_back(source);
}

// Records the new source as the manager's own, which later allows StopSoundByLayer to destroy it.
// Handles of sources that died with their objects are dropped first, so the record does not grow
// without end.
AudioSource* NuvSoundManager::AddSource(oto::GameObject* target) {
    auto* source = target->AddComponent<AudioSource>();
    source->playOnAwake = false;
    std::erase_if(m_Added, [](const oto::Handle<AudioSource>& h) { return h == nullptr; });
    m_Added.emplace_back(source);
    return source;
}

AudioSource* NuvSoundManager::PlaySound(const std::string& pSoundName, SoundLayer pSoundLayer, bool pIsLoop,
                                        oto::GameObject* pTargetObj, float pVolume, float pDelayTime) {
    if (pSoundName.empty()) return nullptr;
    SourceList& list = ListOf(pSoundLayer);
    // Dead handles must go before the search below, which dereferences each one unchecked.
    std::erase_if(list, [](const oto::Handle<AudioSource>& h) { return h == nullptr; });

    // Only a source on the object the sound is meant for is reused: a sound asked for on a tool
    // must be stoppable through that tool, and must end with it.
    oto::GameObject* owner = pTargetObj != nullptr ? pTargetObj : gameObject();
    AudioSource* source = nullptr;
    for (const auto& h : list) {
        // A paused source still holds its sound (the layer resumes it), so it is not free.
        if (h->gameObject() == owner && !h->isPlaying() && !h->isPaused()) {
            source = h.get();
            break;
        }
    }

    // Loaded before a source is added, so a missing clip leaves no unused component on the owner.
    auto clip = oto::AudioClip::Load(pSoundName);
    if (!clip) return nullptr;
    if (source == nullptr) source = AddSource(owner);

    source->playOnAwake = false;
    source->clip = clip;
    source->loop = pIsLoop;
    source->volume = pVolume;
    // A sound started on a muted layer still runs, silently, and becomes audible in mid-play when
    // the layer is unmuted.
    source->mute = MuteFlagOf(pSoundLayer);
    if (pDelayTime > 0.0f) {
        source->PlayDelayed(pDelayTime);
    } else {
        source->Play();
    }
    Join(list, source);
    return source;
}

// Unlike PlaySound, this takes the target's first source even while it is playing, so a new clip
// replaces the one before it. The clip is checked first, so a missing clip is logged even when the
// target is null too.
AudioSource* NuvSoundManager::PlayOnTarget(oto::GameObject* pTarget, const std::string& pClipName,
                                           SoundLayer pSoundLayer, bool pLoop, float pVolume) {
    auto clip = oto::AudioClip::Load(pClipName);
    if (!clip) {
        oto::Debug::LogError("PlayOnTarget Clip is null " + pClipName);
        return nullptr;
    }
    if (pTarget == nullptr) return nullptr;
    AudioSource* source = pTarget->GetComponent<AudioSource>();
    if (source == nullptr) source = AddSource(pTarget);
    source->mute = MuteFlagOf(pSoundLayer);
    source->loop = pLoop;
    source->clip = clip;
    source->volume = pVolume;
    source->Play();
    Join(ListOf(pSoundLayer), source);
    return source;
}

void NuvSoundManager::StopOnTarget(oto::GameObject* pTarget) {
    if (pTarget == nullptr) return;
    // Every source, not only the first: a tool's work loop may sit beside its own source.
    for (AudioSource* source : pTarget->GetComponents<AudioSource>()) source->Stop();
}

// The flag is stored as well as applied, because sources that start later read their mute state
// from it.
void NuvSoundManager::MuteSoundByLayer(SoundLayer pLayer, bool pIsMute) {
    MuteFlagOf(pLayer) = pIsMute;
    for (const auto& h : ListOf(pLayer)) {
        if (AudioSource* source = h.get()) source->mute = pIsMute;
    }
    NuvEvents::muteAudiEvent(pLayer, pIsMute);
}

void NuvSoundManager::PauseSoundByLayer(SoundLayer pLayer, bool pIsPause) {
    PauseFlagOf(pLayer) = pIsPause;
    // Looping over a copy keeps the iteration valid if the layer's list changes meanwhile.
    const SourceList list = ListOf(pLayer);
    for (const auto& h : list) {
        AudioSource* source = h.get();
        if (source == nullptr) continue;
        if (pIsPause) {
            source->Pause();
        } else {
            source->UnPause();
        }
    }
    NuvEvents::pauseAudioEvent(pLayer, pIsPause);
}

void NuvSoundManager::StopSoundByLayer(SoundLayer pLayer) {
    // The list is taken out and emptied before any source is stopped, so the layer is already
    // empty when the event is raised. The explicit clear matters because a moved-from vector is
    // not guaranteed to be empty.
    SourceList list = std::move(ListOf(pLayer));
    ListOf(pLayer).clear();
    for (const auto& h : list) {
        AudioSource* source = h.get();
        if (source == nullptr) continue;
        source->Stop();
        // A source that an object brought itself (a tool's own) stays with it, stopped.
        if (std::find(m_Added.begin(), m_Added.end(), source) != m_Added.end()) oto::Destroy(source);
    }
    NuvEvents::stopAudioEvent(pLayer);
}

// Music and Main together reach all sources, as All shares the main list. Listeners get two
// events, one per layer.
void NuvSoundManager::MuteSoundAll(bool pIsMute) {
    MuteSoundByLayer(SoundLayer::Music, pIsMute);
    MuteSoundByLayer(SoundLayer::Main, pIsMute);
}

void NuvSoundManager::PauseSoundAll(bool pIsPause) {
    PauseSoundByLayer(SoundLayer::Music, pIsPause);
    PauseSoundByLayer(SoundLayer::Main, pIsPause);
}

void NuvSoundManager::StopAll() {
    StopSoundByLayer(SoundLayer::Main);
    StopSoundByLayer(SoundLayer::Music);
}

// Reads the flags directly because MuteFlagOf hands out a writable reference and cannot be called
// on a const object.
bool NuvSoundManager::IsSoundMuteByLayer(SoundLayer pLayer) const {
    return pLayer == SoundLayer::Music ? isMuteMusicLayer : isMuteMainLayer;
}

bool NuvSoundManager::IsSoundPauseByLayer(SoundLayer pLayer) const {
    return pLayer == SoundLayer::Music ? isPauseMusicLayer : isPauseMainLayer;
}

}  // namespace NuvFramework
