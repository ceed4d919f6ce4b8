/*
 * Keeps the play state of one source and asks AudioSystem to make it heard. Play and PlayDelayed
 * halt what is running and then go through Begin, which fixes the clip, the start time and the
 * state and registers the source. From then on AudioSystem::Update moves m_Time and ends the
 * playback.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace oto {

void AudioSource::Fields(FieldReader& r) {
    r("clip", clip)("loop", loop)("volume", volume)("mute", mute)("playOnAwake", playOnAwake);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource: cannot play a disabled audio source on " + name());
        return;
    }
    // Read before Halt, which resets the time to 0. After SetTime(2) on a stopped source, playback
    // starts at 2.
    const double start = m_State == State::Stopped ? m_Time : 0.0;
    Halt();
    Begin(start, 0.0);
}

void AudioSource::PlayDelayed(float delaySeconds) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource: cannot play a disabled audio source on " + name());
        return;
    }
    const double start = m_State == State::Stopped ? m_Time : 0.0;
    Halt();
    Begin(start, std::max(0.0f, delaySeconds));
}

void AudioSource::Stop() {
    Halt();
}

void AudioSource::Pause() {
    if (m_State != State::Playing && m_State != State::Scheduled) return;
    // Lets UnPause go back to waiting out a delay as well as to playing.
    m_StateBeforePause = m_State;
    m_State = State::Paused;
    AudioSystem::PauseChannel(*this, true);
}

void AudioSource::UnPause() {
    if (m_State != State::Paused) return;
    m_State = m_StateBeforePause;
    AudioSystem::PauseChannel(*this, false);
}

void AudioSource::SetTime(float seconds) {
    // While active, the running clip counts, since `clip` may already have been replaced.
    const std::shared_ptr<AudioClip>& of = m_State == State::Stopped ? clip : m_PlayingClip;
    double t = std::max(0.0, static_cast<double>(seconds));
    if (of) t = std::min(t, std::max(0.0, of->lengthAsDouble() - 1e-6));
    m_Time = t;
    // A source still waiting only stores the time; Update starts its channel from there.
    if (m_State == State::Playing || (m_State == State::Paused && m_StateBeforePause == State::Playing)) {
        AudioSystem::StartChannel(*this, m_Time);
        // StartChannel sets the channel sounding, so the pause has to be applied again.
        if (m_State == State::Paused) AudioSystem::PauseChannel(*this, true);
    }
}

void AudioSource::Begin(double startTime, double delay) {
    m_PlayingClip = clip;
    // Keeps the start just inside the clip: 5 in a 2 second clip becomes 1.999999.
    m_Time = std::clamp(startTime, 0.0, std::max(0.0, clip->lengthAsDouble() - 1e-6));
    m_Delay = delay;
    m_StartFrame = Time::frameCount();
    m_State = delay > 0.0 ? State::Scheduled : State::Playing;
    // Comes before StartChannel because it may open the device.
    AudioSystem::Track(this);
    if (m_State == State::Playing) AudioSystem::StartChannel(*this, m_Time);
}

void AudioSource::Halt() {
    AudioSystem::StopChannel(*this, false);
    m_State = State::Stopped;
    m_Time = 0.0;
    m_Delay = 0.0;
    m_PlayingClip.reset();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Halt();
}

void AudioSource::OnDestroy() {
    Halt();
    AudioSystem::Untrack(this);
}

}  // namespace oto
