/*
 * Works out the format, rate, channel count and length of a sound from its raw bytes, without
 * decoding it. The first four bytes choose the parser: one walks the RIFF chunks and divides the
 * data size by the block size, the other hops from Ogg page to Ogg page and takes the highest
 * granule position. Both check the channel count and rate with ValidShape before they report a
 * length, and on failure they return nothing with the reason in `error`.
 */
#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <cstring>

namespace oto {
namespace {

constexpr int kMaxChannels = 32;
constexpr int kMaxFrequency = 768000;

// Assembled byte by byte, so neither the host's byte order nor alignment matters; the caller makes
// sure that four bytes are there. Bytes 44 AC 00 00 give 0xAC44 = 44100.
std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}
std::uint64_t Le64(const std::uint8_t* p) {
    return std::uint64_t(Le32(p)) | std::uint64_t(Le32(p + 4)) << 32;
}

bool Tag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// The rate comes in as 64 bits so that a huge unsigned value is refused instead of turning
// negative; once it passes, narrowing it to int loses nothing.
bool ValidShape(int channels, std::int64_t frequency, std::string& error) {
    if (channels < 1 || channels > kMaxChannels) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (frequency < 1 || frequency > kMaxFrequency) {
        error = "unsupported sample rate " + std::to_string(frequency);
        return false;
    }
    return true;
}

std::optional<AudioFileInfo> ReadWav(std::span<const std::uint8_t> b, std::string& error) {
    if (b.size() < 12 || !Tag(b.data() + 8, "WAVE")) {
        error = "not a WAVE file";
        return std::nullopt;
    }
    bool haveFormat = false, haveData = false, haveFact = false;
    int coding = 0, channels = 0, bits = 0, blockAlign = 0;
    std::int64_t frequency = 0, dataBytes = 0, factFrames = 0;
    std::size_t at = 12;
    // Chunks may come in any order, and unknown ones are stepped over. If a kind appears twice,
    // the later one wins.
    while (at + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + at;
        const std::uint64_t declared = Le32(chunk + 4);
        const std::size_t bodyAt = at + 8;
        const std::size_t available = b.size() - bodyAt;
        // A data chunk may claim more than the file holds (cut short, or written while streaming):
        // the bytes that are there are the sound.
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(declared, available));
        const std::uint8_t* body = b.data() + bodyAt;
        if (Tag(chunk, "fmt ")) {
            // The plain fields end at byte 16, with the bit depth in the last two.
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            coding = Le16(body);
            channels = Le16(body + 2);
            frequency = Le32(body + 4);
            blockAlign = Le16(body + 12);
            bits = Le16(body + 14);
            // WAVE_FORMAT_EXTENSIBLE: the real coding is the first two bytes of the sub-format.
            if (coding == 0xFFFE) {
                // The sub-format starts at byte 24 and is 16 bytes long, hence 40.
                if (size < 40) {
                    error = "extensible format chunk too short";
                    return std::nullopt;
                }
                coding = Le16(body + 24);
            }
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            dataBytes = static_cast<std::int64_t>(size);
            haveData = true;
        } else if (Tag(chunk, "fact") && size >= 4) {
            factFrames = Le32(body);
            haveFact = true;
        }
        // A chunk that claims more than is left reaches the end of the bytes, so nothing can
        // follow it.
        if (declared > available) break;
        // A body of 5 bytes at 44 puts the next chunk at 50. If the last pad byte is absent, `at`
        // ends one past the size and the loop stops.
        at = bodyAt + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no data chunk";
        return std::nullopt;
    }
    if (!ValidShape(channels, frequency, error)) return std::nullopt;

    AudioFileInfo info;
    info.format = AudioFileFormat::Wav;
    info.channels = channels;
    info.frequency = static_cast<int>(frequency);
    const bool pcm = coding == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool ieeeFloat = coding == 3 && (bits == 32 || bits == 64);
    if (pcm || ieeeFloat) {
        // 16-bit stereo needs 2 * 16 / 8 = 4. With at least one channel and 8 bits, a match also
        // means that the division below is never by zero.
        if (blockAlign != channels * bits / 8) {
            error = "block size " + std::to_string(blockAlign) + " does not match " +
                    std::to_string(channels) + " channels of " + std::to_string(bits) + " bits";
            return std::nullopt;
        }
        // Whole frames only: 176402 bytes in blocks of 4 give 44100, and the last 2 bytes are
        // dropped.
        info.frames = dataBytes / blockAlign;
    } else if (haveFact) {
        // For other codings the byte count says nothing direct about the length, so the file's own
        // frame count is taken.
        info.frames = factFrames;
    } else {
        error = "unsupported coding " + std::to_string(coding);
        return std::nullopt;
    }
    return info;
}

// One Ogg page header, with the length of the page as a whole.
struct OggPage {
    std::uint8_t type = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t headerSize = 0;
    std::size_t size = 0;
};

std::optional<OggPage> ReadOggPage(std::span<const std::uint8_t> b, std::size_t at) {
    if (at + 27 > b.size() || !Tag(b.data() + at, "OggS") || b[at + 4] != 0) return std::nullopt;
    const std::uint8_t* p = b.data() + at;
    OggPage page;
    page.type = p[5];
    page.granule = Le64(p + 6);
    page.serial = Le32(p + 14);
    // One byte per segment follows the 27 fixed bytes, each giving a length from 0 to 255. Three
    // segments of 255, 255 and 10 make a header of 30, a body of 520 and a page of 550 bytes.
    const int segments = p[26];
    page.headerSize = 27 + static_cast<std::size_t>(segments);
    if (at + page.headerSize > b.size()) return std::nullopt;
    std::size_t body = 0;
    for (int i = 0; i < segments; ++i) body += p[27 + i];
    page.size = page.headerSize + body;
    if (at + page.size > b.size()) return std::nullopt;
    return page;
}

std::optional<AudioFileInfo> ReadOggVorbis(std::span<const std::uint8_t> b, std::string& error) {
    auto first = ReadOggPage(b, 0);
    // Bit 0x02 marks the page that begins a logical stream.
    if (!first || !(first->type & 0x02)) {
        error = "broken first Ogg page";
        return std::nullopt;
    }
    // The identification header: 0x01 "vorbis", version 0, channels, sample rate, ...
    const std::size_t packet = first->headerSize;
    // The identification header is 30 bytes long; checking that first keeps the reads below inside
    // the page.
    if (first->size - first->headerSize < 30 || b[packet] != 0x01 ||
        std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    if (Le32(b.data() + packet + 7) != 0) {
        error = "unknown Vorbis version";
        return std::nullopt;
    }
    const int channels = b[packet + 11];
    const std::int64_t frequency = Le32(b.data() + packet + 12);
    if (!ValidShape(channels, frequency, error)) return std::nullopt;

    // The length is the granule position (samples so far) of the stream's last page that ends a
    // packet. A cut-short file ends at its last whole page.
    std::uint64_t frames = 0;
    bool found = false;
    for (std::size_t at = 0;;) {
        auto page = ReadOggPage(b, at);
        // Ends at the end of the bytes or at the first page that is broken or incomplete. A page
        // is at least 27 bytes long, so `at` moves on each time.
        if (!page) break;
        // Pages of other streams in the same file are skipped by serial. All ones means that no
        // packet ends on the page, and the upper bound keeps the count exact both as a signed
        // 64-bit number and as a double.
        if (page->serial == first->serial && page->granule != ~std::uint64_t{0} &&
            page->granule <= std::uint64_t{1} << 48) {
            frames = std::max(frames, page->granule);
            found = true;
        }
        at += page->size;
    }
    if (!found) {
        error = "no audio pages";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.format = AudioFileFormat::OggVorbis;
    info.channels = channels;
    info.frequency = static_cast<int>(frequency);
    info.frames = static_cast<std::int64_t>(frames);
    return info;
}

}  // namespace

std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 4 && Tag(bytes.data(), "RIFF")) return ReadWav(bytes, error);
    if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) return ReadOggVorbis(bytes, error);
    error = "neither a WAVE nor an Ogg file";
    return std::nullopt;
}

}  // namespace oto
