#pragma once
// What the header of a sound file says: sample rate, channels and length. Read without an audio
// device, so that a clip's length (and with it every source's play time) is known headless.
// Knows RIFF WAVE (PCM, IEEE float, extensible, and other codings that carry a "fact" chunk)
// and Ogg Vorbis (length from the granule position of the stream's last page).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace oto {

enum class AudioFileFormat { Wav, OggVorbis };

struct AudioFileInfo {
    AudioFileFormat format = AudioFileFormat::Wav;
    int frequency = 0;  // samples per second per channel
    int channels = 0;
    std::int64_t frames = 0;  // samples per channel
    [[nodiscard]] double length() const { return frequency > 0 ? double(frames) / frequency : 0.0; }
};

// The file's description, or nothing with the reason in `error` when the bytes are not a sound
// file this reader knows, or are cut short or contradict themselves.
std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace oto
