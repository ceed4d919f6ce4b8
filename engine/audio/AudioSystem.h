#pragma once
// Runs the audio sources once per frame in the world's Render phase: every playing source's
// clock moves on by the frame's real time, delayed sources start, clips end or wrap. With an
// audio device open (SDL2_mixer), each sounding source also holds one of the mixer's channels
// (more are added when all are taken) with its volume and mute applied; without one (headless,
// or no device could open) everything runs the same, silently.
//
// The system hooks itself into the current world when a source first plays; Attach does it by
// hand. The device opens with the first sound unless the run is headless; OpenDevice opens it
// early (say, at start-up, to keep the first sound from waiting for it).
#include <string>

struct Mix_Chunk;

namespace oto {

class AudioSource;
class World;

class AudioSystem {
  public:
    static void Attach(World& world);
    static void Detach(World& world);

    // Opens the audio device; false (logged once) when the run is headless or no device opens.
    static bool OpenDevice();
    // Stops every channel and closes the device; sources keep playing silently.
    static void CloseDevice();
    [[nodiscard]] static bool deviceOpen();
    // The driver SDL chose ("pulseaudio", "alsa", "dummy"...), or "" with no device.
    [[nodiscard]] static std::string deviceName();

    // The frame's step; the world's system calls it.
    static void Update();

    // Sources that are playing, waiting out a delay or paused.
    [[nodiscard]] static int activeSourceCount();
    // Mixer channels that a source holds right now (0 with no device).
    [[nodiscard]] static int channelsInUse();

    // Used by AudioClip: stops every channel that plays from this chunk's samples.
    static void ReleaseChunk(Mix_Chunk* chunk);

  private:
    friend class AudioSource;
    static void Track(AudioSource* source);
    static void Untrack(AudioSource* source);
    // Device side of a source; each does nothing without a device.
    static void StartChannel(AudioSource& source, double offsetSeconds);
    static void StopChannel(AudioSource& source, bool letTailRing);
    static void PauseChannel(AudioSource& source, bool paused);
    static void ApplyVolume(AudioSource& source);
};

}  // namespace oto
