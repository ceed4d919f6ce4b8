/*
 * Turns a resource path or the bytes of a whole file into a shared clip, and decodes those bytes
 * into a mixer chunk on demand. Load caches by the path as given and builds new clips through
 * FromMemory, which refuses bytes whose header cannot be read. One mutex guards the cache and the
 * set of living clips, which the constructor and destructor keep up to date. A closing device
 * walks that set to free the decoded chunks, while the clips keep their file bytes and can decode
 * again.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"

#if __has_include(<SDL_mixer.h>)
#include <SDL.h>
#include <SDL_mixer.h>
#define OTO_HAS_MIXER 1
#else
#define OTO_HAS_MIXER 0
#endif

namespace oto {
namespace {

struct ClipState {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    std::set<AudioClip*> live;  // every clip alive, so that a closing device can free their data
    bool clearerAdded = false;
};

// Never destroyed: clips freed during static destruction still find it.
ClipState& State() {
    static auto* state = new ClipState();
    return *state;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.clearerAdded) {
            s.clearerAdded = true;
            Resources::AddCacheClearer([] {
                auto& state = State();
                // The clips leave the cache under the lock but are destroyed after it is released:
                // ~AudioClip takes the same mutex, which is not recursive.
                std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> dropped;
                {
                    std::lock_guard inner(state.mutex);
                    dropped.swap(state.cache);
                }
            });
        }
        if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
    }
    // The lock is not held from here, since constructing the clip takes it too. A failed load is
    // not cached, so the next call looks for the file again.
    auto file = Resources::Find(path, {".wav", ".ogg"});
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        Debug::LogError("AudioClip: cannot read " + file->string());
        return nullptr;
    }
    auto clip = FromMemory(std::filesystem::path(std::string(path)).filename().string(), std::move(bytes),
                           file->string());
    if (!clip) return nullptr;
    std::lock_guard lock(s.mutex);
    s.cache[std::string(path)] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::vector<std::uint8_t> bytes,
                                                 std::string_view context) {
    std::string error;
    auto info = ReadAudioFileInfo(bytes, error);
    if (!info) {
        Debug::LogError("AudioClip: " + std::string(context) + " is not a sound this engine plays: " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(bytes), *info);
}

AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> bytes, const AudioFileInfo& info)
    : m_Name(std::move(name)), m_Bytes(std::move(bytes)), m_Info(info) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.live.insert(this);
}

AudioClip::~AudioClip() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        s.live.erase(this);
    }
    DropDeviceData();
}

Mix_Chunk* AudioClip::DeviceChunk() {
#if OTO_HAS_MIXER
    // Without an open device this gives null but does not mark a failure, so a later device still
    // gets its try.
    if (m_Chunk != nullptr || m_DecodeFailed || !AudioSystem::deviceOpen()) return m_Chunk;
    // The stream reads m_Bytes in place; the 1 below makes Mix_LoadWAV_RW close it, on failure
    // too.
    SDL_RWops* rw = SDL_RWFromConstMem(m_Bytes.data(), static_cast<int>(m_Bytes.size()));
    m_Chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (m_Chunk == nullptr) {
        m_DecodeFailed = true;  // logged once; the clip stays silent but keeps its time
        Debug::LogWarning("AudioClip: " + m_Name +
                          " cannot be decoded for the audio device: " + Mix_GetError());
    }
#endif
    return m_Chunk;
}

void AudioClip::DropDeviceData() {
#if OTO_HAS_MIXER
    if (m_Chunk != nullptr) {
        // Channels still reading the chunk must be halted before its memory goes.
        AudioSystem::ReleaseChunk(m_Chunk);
        Mix_FreeChunk(m_Chunk);
    }
#endif
    m_Chunk = nullptr;
    // A failed decode is forgotten too, so the next device tries again.
    m_DecodeFailed = false;
}

void AudioClip::DropAllDeviceData() {
    auto& s = State();
    std::set<AudioClip*> live;
    {
        std::lock_guard lock(s.mutex);
        live = s.live;
    }
    for (AudioClip* clip : live) clip->DropDeviceData();
}

}  // namespace oto
