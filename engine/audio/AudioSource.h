#pragma once
// Plays a clip. The source keeps its own clock: once playing, its time runs with the frame's
// real (unscaled) time, from the frame after Play, whether or not an audio device is open; a clip
// that is not looped stops when its length has passed, a looped one wraps. The device, when
// there is one, only makes the sound heard, so the game behaves the same with and without one.
//
// As in the common engine: a paused source is not playing (isPlaying false) and keeps its time;
// a source waiting out PlayDelayed counts as playing; Play restarts from the beginning; setting
// another clip while playing stops the source; disabling the source or its object stops it.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace oto {

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    bool mute = false;    // a muted source keeps playing, silently
    bool playOnAwake = true;

    // Fields: "clip" (resource path), "loop", "volume", "mute", "playOnAwake".
    void Fields(FieldReader& r) override;

    void Play();
    void PlayDelayed(float delaySeconds);
    void Stop();
    void Pause();
    void UnPause();

    [[nodiscard]] bool isPlaying() const { return m_State == State::Playing || m_State == State::Scheduled; }
    [[nodiscard]] bool isPaused() const { return m_State == State::Paused; }
    // Seconds into the clip. A source that stops (or ends) goes back to 0.
    [[nodiscard]] float time() const { return static_cast<float>(m_Time); }
    // Moves the play position, clamped into the clip. On a stopped source it is where the next
    // Play starts; Play on a playing or paused source starts from 0.
    void SetTime(float seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    enum class State { Stopped, Scheduled, Playing, Paused };

    void Begin(double startTime, double delay);
    void Halt();

    State m_State = State::Stopped;
    State m_StateBeforePause = State::Stopped;
    double m_Time = 0.0;
    double m_Delay = 0.0;
    long m_StartFrame = -1;  // the clock runs from the frame after this one
    std::shared_ptr<AudioClip> m_PlayingClip;
    int m_Channel = -1;  // the device's mixing channel, or -1
};

}  // namespace oto
