#pragma once
// A sound asset: a WAV or Ogg Vorbis file loaded by resource path ("_Sounds/click_001" finds
// resources/_Sounds/click_001.wav, or .ogg). Its length is read from the file's header, so it is
// known with or without an audio device; the file itself is kept and decoded for the device the
// first time the clip plays while one is open.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioFileInfo.h"

struct Mix_Chunk;

namespace oto {

class AudioClip {
  public:
    // A clip by resource path (cached), or null when there is none; a file that is not a sound
    // this engine reads is logged and gives null.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // A clip from a whole file held in memory; null (logged, with `context` naming the source)
    // when the bytes are not a sound file this engine reads.
    static std::shared_ptr<AudioClip> FromMemory(std::string name, std::vector<std::uint8_t> bytes,
                                                 std::string_view context);

    AudioClip(std::string name, std::vector<std::uint8_t> bytes, const AudioFileInfo& info);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& name() const { return m_Name; }
    [[nodiscard]] float length() const { return static_cast<float>(m_Info.length()); }
    [[nodiscard]] double lengthAsDouble() const { return m_Info.length(); }
    [[nodiscard]] int frequency() const { return m_Info.frequency; }
    [[nodiscard]] int channels() const { return m_Info.channels; }
    [[nodiscard]] std::int64_t samples() const { return m_Info.frames; }
    [[nodiscard]] AudioFileFormat format() const { return m_Info.format; }

    // The sound decoded for the open device (null when it cannot be decoded); used by the audio
    // system. Freed by DropDeviceData when the device closes.
    Mix_Chunk* DeviceChunk();
    void DropDeviceData();
    static void DropAllDeviceData();

  private:
    std::string m_Name;
    std::vector<std::uint8_t> m_Bytes;
    AudioFileInfo m_Info;
    Mix_Chunk* m_Chunk = nullptr;
    bool m_DecodeFailed = false;
};

template <>
struct AssetLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(std::string_view path) { return AudioClip::Load(path); }
};

}  // namespace oto
