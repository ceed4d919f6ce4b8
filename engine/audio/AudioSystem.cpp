/*
 * Runs the clocks of the active sources once per frame and mirrors them onto mixer channels when a
 * device is open. Sources enter through Track and leave the list in Update once stopped or gone.
 * Update counts down delays, advances times, wraps or ends clips and refreshes volumes.
 * StartChannel and StopChannel tie a source to a channel and part them again, and the source's
 * m_Channel and the channel's owner have to agree. A missing device, a failed decode or a lack of
 * channels only makes a source silent, and its clock goes on.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"

#if __has_include(<SDL_mixer.h>)
#include <SDL.h>
#include <SDL_mixer.h>
#define OTO_HAS_MIXER 1
#else
#define OTO_HAS_MIXER 0
#endif

namespace oto {
namespace {

constexpr double kEndEpsilon = 1e-6;
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;
constexpr int kStopFadeMs = 12;  // a stop fades this long instead of cutting (no click)

// The index in SystemState::channels is the mixer's channel number. With an owner it is in use;
// with only `base` set it is a tail that may still be heard, and its view must stay until it falls
// silent.
struct Channel {
    AudioSource* owner = nullptr;  // the source it sounds for; null once released (tail may ring)
    Mix_Chunk* base = nullptr;     // the clip's chunk it plays from
    Mix_Chunk* part = nullptr;     // a view into `base` from an offset, owned here
    bool looping = false;
    // The last volume given to the mixer; -1 equals no real volume.
    int volume = -1;
};

struct SystemState {
    std::vector<Handle<AudioSource>> active;

    bool deviceOpen = false;
    // Limits the opening on first play to one try; OpenDevice can still be called directly.
    bool autoOpenTried = false;
    bool warnedNoDevice = false;
    std::string driver;
    int frequency = 0;
    int frameBytes = 0;
    std::vector<Channel> channels;
};

// Never destroyed: sources torn down during static destruction still reach it.
SystemState& State() {
    static auto* state = new SystemState();
    return *state;
}

#if OTO_HAS_MIXER
void FreePart(Channel& c) {
    if (c.part != nullptr) Mix_FreeChunk(c.part);  // a view: frees the header, not the samples
    c.part = nullptr;
}

// Frees the views of channels that have fallen silent.
void CollectTails() {
    auto& s = State();
    for (int i = 0; i < static_cast<int>(s.channels.size()); ++i) {
        Channel& c = s.channels[static_cast<size_t>(i)];
        // Freeing the view of a channel that still sounds would take the chunk from under the
        // mixer.
        if (c.owner == nullptr && c.base != nullptr && Mix_Playing(i) == 0) {
            FreePart(c);
            c.base = nullptr;
        }
    }
}

// Gives a channel that has no owner and is silent, or -1 at the limit. When none is free the
// number doubles: with 16 busy it grows to 32 and returns 16, the first new one. Growing may move
// the vector, so take references to its elements only afterwards.
int AcquireChannel() {
    auto& s = State();
    for (int i = 0; i < static_cast<int>(s.channels.size()); ++i) {
        Channel& c = s.channels[static_cast<size_t>(i)];
        if (c.owner == nullptr && Mix_Playing(i) == 0) {
            FreePart(c);
            c = Channel{};
            return i;
        }
    }
    const int have = static_cast<int>(s.channels.size());
    if (have >= kMaxChannels) return -1;
    const int want = std::min(kMaxChannels, std::max(kFirstChannels, have * 2));
    Mix_AllocateChannels(want);
    s.channels.resize(static_cast<size_t>(want));
    return have;
}

// The source's and the listener's volumes are each clamped and then multiplied: 0.5 and 0.5 give a
// quarter of MIX_MAX_VOLUME, 32 of 128.
int VolumeOf(const AudioSource& source) {
    if (source.mute) return 0;
    const float v = std::clamp(source.volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
#endif

// A world that goes away takes its sources with it.
detail::FrameHook& Hook() {
    static auto* hook = new detail::FrameHook(
        FramePhase::Render, [] { AudioSystem::Update(); }, [] { State().active.clear(); });
    return *hook;
}

}  // namespace

void AudioSystem::Attach(World& world) {
    // One world is served at a time: the sources of the previous one are halted before the hook
    // moves. Attaching the same world again halts nothing.
    if (World* old = Hook().world(); old != nullptr && old != &world) Detach(*old);
    Hook().Attach(world);
}

void AudioSystem::Detach(World& world) {
    if (Hook().world() != &world) return;
    Hook().Detach(world);
    auto& s = State();
    // The list is taken out first and then cleared, because a moved-from vector need not be empty.
    std::vector<Handle<AudioSource>> active = std::move(s.active);
    s.active.clear();
    for (auto& h : active) {
        if (AudioSource* src = h.get()) src->Halt();
    }
}

bool AudioSystem::OpenDevice() {
    auto& s = State();
    if (s.deviceOpen) return true;
    if (Application::isHeadless()) return false;
#if OTO_HAS_MIXER
    auto fail = [&s](const std::string& what) {
        if (!s.warnedNoDevice) Debug::LogWarning("Audio: " + what + "; the game runs silent");
        s.warnedNoDevice = true;
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio system: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the shutdown calls, which could replace the message. Each failure undoes
        // the steps that had succeeded.
        const std::string error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("no audio device: " + error);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run with other values than those asked for, and byte offsets into decoded
    // sound depend on the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    s.frequency = frequency;
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
    s.frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels;
    Mix_AllocateChannels(kFirstChannels);
    s.channels.assign(kFirstChannels, Channel{});
    const char* driver = SDL_GetCurrentAudioDriver();
    s.driver = driver != nullptr ? driver : "";
    // Has to be set before the loop below, as StartChannel does nothing while it is false.
    s.deviceOpen = true;
    Debug::Log("Audio: device open (" + s.driver + ", " + std::to_string(frequency) + " Hz, " +
               std::to_string(channels) + " channels)");
    // Sources that were playing silently are heard from where their clocks are.
    for (auto& h : s.active) {
        AudioSource* src = h.get();
        if (src == nullptr) continue;
        // Sources still waiting out a delay are left to Update, which starts their channels when
        // it is over.
        const bool sounding = src->m_State == AudioSource::State::Playing ||
                              (src->m_State == AudioSource::State::Paused &&
                               src->m_StateBeforePause == AudioSource::State::Playing);
        if (!sounding) continue;
        StartChannel(*src, src->m_Time);
        if (src->m_State == AudioSource::State::Paused) PauseChannel(*src, true);
    }
    return true;
#else
    if (!s.warnedNoDevice) Debug::LogWarning("Audio: built without a mixer; the game runs silent");
    s.warnedNoDevice = true;
    return false;
#endif
}

// The order matters: silence the channels, forget them, free the decoded chunks, then close the
// mixer. The sources keep their states and times, so they go on silently and can be heard again
// after another OpenDevice.
void AudioSystem::CloseDevice() {
    auto& s = State();
    if (!s.deviceOpen) return;
#if OTO_HAS_MIXER
    Mix_HaltChannel(-1);
    for (Channel& c : s.channels) {
        if (c.owner != nullptr) c.owner->m_Channel = -1;
        FreePart(c);
    }
    s.channels.clear();
    // The chunks must be freed while the mixer is still open. The channel list is already empty,
    // so ReleaseChunk has nothing left to halt.
    AudioClip::DropAllDeviceData();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
#endif
    s.deviceOpen = false;
    s.driver.clear();
}

bool AudioSystem::deviceOpen() {
    return State().deviceOpen;
}

std::string AudioSystem::deviceName() {
    return State().driver;
}

void AudioSystem::Update() {
    auto& s = State();
    const double dt = Time::unscaledDeltaTime();
    const long frame = Time::frameCount();
    // Walks a copy, so that a change to the active list cannot upset the loop.
    const std::vector<Handle<AudioSource>> sources = s.active;
    for (const auto& h : sources) {
        AudioSource* src = h.get();
        if (src == nullptr || src->m_State == AudioSource::State::Stopped) continue;
        if (src->clip != src->m_PlayingClip) {  // another clip was set while playing
            src->Halt();
            continue;
        }
        // The frame in which the source began does not count, since its delta covers time before
        // Play.
        if (src->m_StartFrame < frame) {
            if (src->m_State == AudioSource::State::Scheduled) {
                src->m_Delay -= dt;
                if (src->m_Delay <= 0.0) {
                    // The overshoot goes to the clip: with 0.010 left and a frame of 0.016,
                    // playback starts 0.006 further in.
                    src->m_Time += -src->m_Delay;
                    src->m_Delay = 0.0;
                    src->m_State = AudioSource::State::Playing;
                    StartChannel(*src, src->m_Time);
                }
            } else if (src->m_State == AudioSource::State::Playing) {
                src->m_Time += dt;
            }
        }
        if (src->m_State == AudioSource::State::Playing) {
            const double length = src->m_PlayingClip->lengthAsDouble();
            if (src->m_Time >= length - kEndEpsilon) {
                // A looped clip of no length ends like any other, which also keeps fmod from
                // dividing by zero.
                if (src->loop && length > kEndEpsilon) {
                    // Handles a frame that spans several rounds: 4.5 in a 2 second clip becomes
                    // 0.5.
                    src->m_Time = std::fmod(src->m_Time, length);
                    if (src->m_Time >= length - kEndEpsilon) src->m_Time = 0.0;
#if OTO_HAS_MIXER
                    // A channel that played the rest of the clip once (from an offset, or before
                    // loop was set) starts over as a loop.
                    if (src->m_Channel >= 0) {
                        const Channel& c = s.channels[static_cast<size_t>(src->m_Channel)];
                        // A channel already looping the whole chunk repeats by itself and is left
                        // alone.
                        if (c.part != nullptr || !c.looping) StartChannel(*src, 0.0);
                    }
#endif
                } else {
                    // The clock can reach the end before the device has played the last samples,
                    // so those may ring out.
                    StopChannel(*src, true);
                    src->m_State = AudioSource::State::Stopped;
                    src->m_Time = 0.0;
                    src->m_PlayingClip.reset();
                    continue;
                }
            }
        }
        // Done each frame, so changes to volume, mute or the listener's volume reach a running
        // channel.
        ApplyVolume(*src);
    }
    std::erase_if(s.active, [](const Handle<AudioSource>& h) {
        const AudioSource* src = h.get();
        return src == nullptr || src->m_State == AudioSource::State::Stopped;
    });
#if OTO_HAS_MIXER
    if (s.deviceOpen) CollectTails();
#endif
}

// Counts waiting and paused sources too. Stopped ones stay in the list until the next Update and
// are left out here.
int AudioSystem::activeSourceCount() {
    int n = 0;
    for (const auto& h : State().active) {
        const AudioSource* src = h.get();
        if (src != nullptr && src->m_State != AudioSource::State::Stopped) ++n;
    }
    return n;
}

// Tails without an owner are not counted.
int AudioSystem::channelsInUse() {
    int n = 0;
    for (const Channel& c : State().channels) n += c.owner != nullptr ? 1 : 0;
    return n;
}

// Call this before freeing a chunk. It matches on `base`, so it also finds channels that play a
// view into the chunk and tails that have no owner. Their sources lose the channel but not their
// state.
void AudioSystem::ReleaseChunk(Mix_Chunk* chunk) {
#if OTO_HAS_MIXER
    auto& s = State();
    if (chunk == nullptr || !s.deviceOpen) return;
    for (int i = 0; i < static_cast<int>(s.channels.size()); ++i) {
        Channel& c = s.channels[static_cast<size_t>(i)];
        if (c.base != chunk) continue;
        Mix_HaltChannel(i);
        FreePart(c);
        if (c.owner != nullptr) c.owner->m_Channel = -1;
        c = Channel{};
    }
#else
    (void)chunk;
#endif
}

void AudioSystem::Track(AudioSource* source) {
    auto& s = State();
    if (Hook().world() == nullptr) Hook().Ensure();
    if (!s.deviceOpen && !s.autoOpenTried && !Application::isHeadless()) {
        // Set before the try, so that a failure is not repeated with every Play.
        s.autoOpenTried = true;
        OpenDevice();
    }
    // A source listed twice would have its clock advanced twice per frame.
    for (const auto& h : s.active) {
        if (h.get() == source) return;
    }
    s.active.emplace_back(source);
}

void AudioSystem::Untrack(AudioSource* source) {
    std::erase_if(State().active, [source](const Handle<AudioSource>& h) {
        const AudioSource* src = h.get();
        return src == nullptr || src == source;
    });
}

// Plays the source's running clip from the given offset, on the channel it already has or on a new
// one. From the start the mixer can loop the chunk itself; from an offset the rest is played once
// through a view, and Update starts the loop when the clock wraps.
void AudioSystem::StartChannel(AudioSource& source, double offsetSeconds) {
#if OTO_HAS_MIXER
    auto& s = State();
    if (!s.deviceOpen || !source.m_PlayingClip) return;
    Mix_Chunk* chunk = source.m_PlayingClip->DeviceChunk();
    if (chunk == nullptr) return;
    int ch = source.m_Channel;
    if (ch < 0) ch = AcquireChannel();
    if (ch < 0) return;  // every channel taken: this one plays silently
    Channel& c = s.channels[static_cast<size_t>(ch)];
    // Halted before the view is freed, because the channel may be reading it.
    Mix_HaltChannel(ch);
    FreePart(c);
    Mix_Chunk* play = chunk;
    int loops = source.loop ? -1 : 0;
    // Cut to whole frames before the conversion to bytes, so the offset never lands inside a
    // frame: 0.5 s at 44100 Hz is 22050 frames, or 88200 bytes at 4 bytes each.
    const auto offset = static_cast<Uint32>(offsetSeconds * s.frequency) * static_cast<Uint32>(s.frameBytes);
    if (offsetSeconds > 0.0 && offset > 0) {
        // The decoded sound can be shorter than the source's clock allows. Nothing is left to hear
        // then, so the channel is given back.
        if (offset >= chunk->alen) {
            c = Channel{};
            source.m_Channel = -1;
            return;
        }
        // The view points into the chunk's samples without copying them, so the chunk has to
        // outlive it.
        c.part = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (c.part == nullptr) {
            source.m_Channel = -1;
            return;
        }
        play = c.part;
        loops = 0;  // the rest once; the loop starts over from the beginning when it wraps
    }
    c.owner = &source;
    c.base = chunk;
    c.looping = loops != 0;
    c.volume = VolumeOf(source);
    source.m_Channel = ch;
    Mix_Volume(ch, c.volume);
    if (Mix_PlayChannel(ch, play, loops) < 0) {
        FreePart(c);
        c = Channel{};
        source.m_Channel = -1;
    }
#else
    (void)source;
    (void)offsetSeconds;
#endif
}

// Parts the source from its channel at once, while the sound may go on for a moment. The channel
// keeps `base` and `part` meanwhile; CollectTails or AcquireChannel frees the view after it falls
// silent.
void AudioSystem::StopChannel(AudioSource& source, bool letTailRing) {
#if OTO_HAS_MIXER
    auto& s = State();
    const int ch = source.m_Channel;
    source.m_Channel = -1;
    if (ch < 0 || static_cast<size_t>(ch) >= s.channels.size()) return;
    Channel& c = s.channels[static_cast<size_t>(ch)];
    c.owner = nullptr;
    if (Mix_Paused(ch) != 0) {
        Mix_HaltChannel(ch);  // a paused channel would never finish fading
    } else if (!letTailRing || c.looping) {
        Mix_FadeOutChannel(ch, kStopFadeMs);
    }
#else
    (void)source;
    (void)letTailRing;
#endif
}

// Touches only the mixer; the caller keeps the source's state. Without a channel it does nothing.
void AudioSystem::PauseChannel(AudioSource& source, bool paused) {
#if OTO_HAS_MIXER
    if (source.m_Channel < 0) return;
    if (paused) {
        Mix_Pause(source.m_Channel);
    } else {
        Mix_Resume(source.m_Channel);
    }
#else
    (void)source;
    (void)paused;
#endif
}

void AudioSystem::ApplyVolume(AudioSource& source) {
#if OTO_HAS_MIXER
    auto& s = State();
    if (source.m_Channel < 0) return;
    Channel& c = s.channels[static_cast<size_t>(source.m_Channel)];
    const int v = VolumeOf(source);
    // The mixer is called only when the value differs from the last one set.
    if (v != c.volume) {
        c.volume = v;
        Mix_Volume(source.m_Channel, v);
    }
#else
    (void)source;
#endif
}

}  // namespace oto
