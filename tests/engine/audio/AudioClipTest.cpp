// Sound files: what their headers say (without a device), what is refused, and clips by path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Debug.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace oto {
namespace {

using test::MakeWav;
using test::Put16;
using test::Put32;
using test::PutTag;
using test::WavSpec;

// Returns the parsed info or an empty optional. The reason is copied out on success too, so a
// string passed as why loses its earlier content either way.
std::optional<AudioFileInfo> Read(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr) {
    std::string error;
    auto info = ReadAudioFileInfo(bytes, error);
    if (why != nullptr) *why = error;
    return info;
}

TEST(AudioFileInfoTest, WavShapesGiveTheirLength) {
    struct Case {
        const char* what;
        WavSpec spec;
        double seconds;
    };
    // A spec lists coding, channels, frequency, bits per sample and frames. Frames count once for
    // all channels, so the length is frames / frequency: 12000 / 8000 gives 1.5 s for the stereo
    // case, with no division by 2. Empty data is a valid file of length 0, not an error.
    const Case cases[] = {
        {"16-bit mono", {1, 1, 22050, 16, 11025}, 0.5},
        {"8-bit stereo", {1, 2, 8000, 8, 12000}, 1.5},
        {"24-bit extensible", {0xFFFE, 2, 48000, 24, 4800}, 0.1},
        {"float stereo", {3, 2, 44100, 32, 44100}, 1.0},
        {"empty data", {1, 1, 22050, 16, 0}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto info = Read(MakeWav(c.spec));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->format, AudioFileFormat::Wav);
        EXPECT_EQ(info->channels, c.spec.channels);
        EXPECT_EQ(info->frequency, c.spec.frequency);
        EXPECT_EQ(info->frames, c.spec.frames);
        EXPECT_NEAR(info->length(), c.seconds, 1e-9);
    }
}

// A chunk of odd length before the format is padded by one byte; the reader must step over the
// pad, or it reads the next chunk's id one byte off and finds no format.
TEST(AudioFileInfoTest, WavOddChunksAreSkippedWithTheirPad) {
    auto wav = MakeWav({1, 1, 22050, 16, 2205});
    std::vector<std::uint8_t> list;
    PutTag(list, "LIST");
    Put32(list, 3);
    // The chunk declares 3 bytes but 4 are written; the last is the pad, which the declared size
    // leaves out.
    list.insert(list.end(), {'a', 'b', 'c', 0});
    // Offset 12 is just past "RIFF", the size and "WAVE", so the new chunk becomes the first one,
    // ahead of the format.
    wav.insert(wav.begin() + 12, list.begin(), list.end());
    auto info = Read(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, 2205);
}

TEST(AudioFileInfoTest, WavCutShortCountsTheSamplesThatAreThere) {
    auto wav = MakeWav({1, 1, 22050, 16, 22050});
    // 22050 mono frames of 16 bits take 44100 bytes. Cutting 22050 bytes leaves 22050, which is
    // 11025 frames.
    wav.resize(wav.size() - 22050);  // half of the samples, the header still claims all
    auto info = Read(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, 11025);
}

TEST(AudioFileInfoTest, WavOtherCodingsNeedTheirFactChunk) {
    // IMA ADPCM with a fact chunk: the length is the fact's sample count.
    auto wav = MakeWav({1, 1, 22050, 16, 100});
    // The 12-byte file header and the 8-byte chunk header come first, so offset 20 is the start of
    // the format data. Only the low byte changes; the high byte is already 0 from coding 1.
    wav[20] = 0x11;  // the coding field
    std::string why;
    EXPECT_FALSE(Read(wav, &why));
    EXPECT_NE(why.find("coding"), std::string::npos) << why;
    std::vector<std::uint8_t> fact;
    PutTag(fact, "fact");
    Put32(fact, 4);
    // 44100 samples at 22050 per second make 2 s. The data chunk still holds only 100 frames'
    // worth of bytes, so a length worked out from its size would fail the check below.
    Put32(fact, 44100);
    wav.insert(wav.begin() + 12, fact.begin(), fact.end());
    auto info = Read(wav);
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->length(), 2.0, 1e-9);
}

TEST(AudioFileInfoTest, BrokenFilesAreRefusedWithAReason) {
    // Each broken file differs from a good one in a single respect, so a refusal can be traced to
    // that. Offset 8 is the first letter of "WAVE", 12 that of the format chunk's id and 16 the
    // low byte of its size. Keeping 36 bytes (12 + 8 + 16) ends the file right after the format
    // chunk.
    auto good = MakeWav({1, 1, 22050, 16, 100});
    auto noWave = good;
    noWave[8] = 'X';
    auto noData = std::vector<std::uint8_t>(good.begin(), good.begin() + 36);
    auto noFormat = good;
    noFormat[12] = 'x';
    auto shortFormat = good;
    shortFormat[16] = 10;  // format chunk of 10 bytes
    auto zeroChannels = MakeWav({1, 0, 22050, 16, 0, 2});
    // The sixth value overrides the block size. Two channels of 16 bits need 4 bytes per frame, so
    // 3 contradicts the other fields.
    auto badBlock = MakeWav({1, 2, 22050, 16, 10, 3});
    auto hugeRate = MakeWav({1, 1, 1000000, 16, 10});
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"junk", {'h', 'e', 'l', 'l', 'o', ' ', 'e', 'a', 'r'}},
        {"RIFF only", {'R', 'I', 'F', 'F'}},
        {"not WAVE", noWave},
        {"no data chunk", noData},
        {"no format chunk", noFormat},
        {"short format", shortFormat},
        {"no channels", zeroChannels},
        {"block size mismatch", badBlock},
        {"absurd rate", hugeRate},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::string why;
        EXPECT_FALSE(Read(bytes, &why));
        EXPECT_FALSE(why.empty());
    }
}

// --- Ogg Vorbis: pages built by hand; the length comes from the last granule position.

std::vector<std::uint8_t> OggPage(std::uint8_t type, std::uint64_t granule, std::uint32_t serial,
                                  const std::vector<std::uint8_t>& body) {
    // Builds one page holding a single packet. The body may have at most 65024 bytes: the number
    // of lacing values is stored in one byte, and 65025 bytes would need 256 of them.
    std::vector<std::uint8_t> p;
    PutTag(p, "OggS");
    p.push_back(0);
    p.push_back(type);
    Put32(p, static_cast<std::uint32_t>(granule));
    Put32(p, static_cast<std::uint32_t>(granule >> 32));
    Put32(p, serial);
    // The page sequence number and the checksum stay 0, so these pages only work with a reader
    // that checks neither.
    Put32(p, 0);
    Put32(p, 0);
    std::size_t left = body.size();
    std::vector<std::uint8_t> lacing;
    // A lacing value of 255 means that the packet goes on, so a packet must end with a smaller
    // one. A body of 300 bytes gives 255 and 45; one of exactly 255 gives 255 and 0, which is why
    // the comparison includes equality and the remainder is always added.
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    p.push_back(static_cast<std::uint8_t>(lacing.size()));
    p.insert(p.end(), lacing.begin(), lacing.end());
    p.insert(p.end(), body.begin(), body.end());
    return p;
}

// Builds the 30-byte identification packet that opens a Vorbis stream; channels and rate are the
// parts the tests vary.
std::vector<std::uint8_t> VorbisId(int channels, std::uint32_t rate) {
    std::vector<std::uint8_t> b{0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    Put32(b, 0);
    b.push_back(static_cast<std::uint8_t>(channels));
    Put32(b, rate);
    for (int i = 0; i < 12; ++i) b.push_back(0);
    b.push_back(0xB8);
    b.push_back(1);
    return b;
}

TEST(AudioFileInfoTest, OggVorbisLengthIsTheLastGranuleOfItsStream) {
    std::vector<std::uint8_t> ogg = OggPage(0x02, 0, 7, VorbisId(2, 44100));
    auto append = [&ogg](const std::vector<std::uint8_t>& page) {
        ogg.insert(ogg.end(), page.begin(), page.end());
    };
    // A body of 300 bytes needs two lacing values, so the reader has to add them up to find where
    // the next page starts.
    append(OggPage(0, 22050, 7, std::vector<std::uint8_t>(300, 1)));
    append(OggPage(0, 999999, 8, {1, 2, 3}));             // another stream's page: not ours
    append(OggPage(0, ~std::uint64_t{0}, 7, {1, 2, 3}));  // no packet ends here
    // The end-of-stream page: 66150 / 44100 gives the 1.5 s expected below.
    append(OggPage(0x04, 66150, 7, {1, 2, 3}));
    auto info = Read(ogg);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, AudioFileFormat::OggVorbis);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->frequency, 44100);
    EXPECT_NEAR(info->length(), 1.5, 1e-9);

    // Cut inside the last page: the length ends at the last whole page.
    ogg.resize(ogg.size() - 2);
    info = Read(ogg);
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->length(), 0.5, 1e-9);

    std::string why;
    // The body is as long as a real identification packet, so it has to be refused for its content
    // and not its size.
    auto opus = OggPage(0x02, 0, 7, std::vector<std::uint8_t>(30, 'O'));
    EXPECT_FALSE(Read(opus, &why));
    // The only page carries no granule position, so there is nothing to take a length from.
    auto noAudio = OggPage(0x02, ~std::uint64_t{0}, 7, VorbisId(1, 22050));
    EXPECT_FALSE(Read(noAudio, &why));
    // With a rate of 0 a granule position cannot be turned into seconds.
    auto noRate = OggPage(0x02, 0, 7, VorbisId(1, 0));
    EXPECT_FALSE(Read(noRate, &why));
}

// --- Clips by resource path.

class AudioClipLoadTest : public testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so the tests of this fixture do not share files.
        m_Root = std::filesystem::temp_directory_path() /
                 ("oto_audio_clip_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Root / "_Sounds");
        m_OldRoot = Resources::Root();
        Resources::SetRoot(m_Root);
    }
    void TearDown() override {
        Resources::SetRoot(m_OldRoot);
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::filesystem::remove_all(m_Root, ec);
    }
    // Only _Sounds exists under the root, so paths must point there. A failed write is not
    // reported here and shows up as a failed Load. The stream closes on return, so the bytes are
    // in the file before the test loads it.
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(m_Root / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path m_Root;
    std::filesystem::path m_OldRoot;
};

TEST_F(AudioClipLoadTest, LoadsByPathCachedUntilTheCacheIsCleared) {
    Write("_Sounds/beep.wav", MakeWav({1, 1, 22050, 16, 5512}));
    auto clip = AudioClip::Load("_Sounds/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    // 5512 / 22050 is slightly under 0.25, hence the wider tolerance.
    EXPECT_NEAR(clip->length(), 0.25f, 1e-4);
    EXPECT_EQ(clip->samples(), 5512);
    // Compares identity: a second load of the same path must give the same clip object, and a
    // different one once the cache has been cleared.
    EXPECT_EQ(AudioClip::Load("_Sounds/beep"), clip);
    Resources::ClearCache();
    auto again = AudioClip::Load("_Sounds/beep");
    ASSERT_TRUE(again);
    EXPECT_NE(again, clip);
}

TEST_F(AudioClipLoadTest, MissingIsQuietAndBrokenIsLogged) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("_Sounds/nothing"));
    // A path that leads out of the resource root is treated like a missing file: no clip and no
    // message.
    EXPECT_FALSE(AudioClip::Load("../outside"));
    EXPECT_TRUE(log.Lines().empty());

    // A valid 12-byte file header with no chunks after it. The file is found but cannot be read as
    // a sound, so the log has to name it.
    Write("_Sounds/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    EXPECT_FALSE(AudioClip::Load("_Sounds/broken"));
    EXPECT_TRUE(log.Contains("broken.wav")) << (log.Lines().empty() ? "" : log.Lines().back());
}

TEST_F(AudioClipLoadTest, OggIsFoundByItsExtension) {
    // The first page only opens the stream; the second brings the granule position, and 11025 /
    // 22050 gives 0.5 s. Both need the same serial, or the second would not count.
    std::vector<std::uint8_t> ogg = OggPage(0x02, 0, 1, VorbisId(1, 22050));
    auto last = OggPage(0x04, 11025, 1, {0});
    ogg.insert(ogg.end(), last.begin(), last.end());
    Write("_Sounds/song.ogg", ogg);
    auto clip = AudioClip::Load("_Sounds/song");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format(), AudioFileFormat::OggVorbis);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-6);
}

}  // namespace
}  // namespace oto
