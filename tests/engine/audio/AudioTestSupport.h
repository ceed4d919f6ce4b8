/*
 * Builds WAV images byte by byte in memory and hands them to AudioClip::FromMemory, so audio tests
 * need no sound files on disk. MakeClip fills in a WavSpec, MakeWav turns it into header and
 * sample bytes with the Put helpers, and the fixture keeps one half-second clip beside its world.
 * SetUp goes headless and resets the clock before it creates the object and the clip. Tests then
 * add sources to that one object and advance time through Frames.
 */
#pragma once
// Sound files made in memory, and a headless world stepped at 1/60 s with clips ready to play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"

namespace oto::test {

// Low byte first, as RIFF stores its numbers. Bits above the sixteenth are dropped by the casts,
// so 0x1234 is written as 34 12.
inline void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct WavSpec {
    int coding = 1;  // 1 PCM, 3 float, 0xFFFE extensible (PCM inside)
    int channels = 1;
    int frequency = 22050;
    int bits = 16;
    std::int64_t frames = 0;
    // A value of 0 or more is written as given, even when it contradicts channels and bits. It
    // then also sets the byte rate, but the sample data keeps its true layout.
    int blockAlign = -1;  // -1: the right one
};

// A whole RIFF WAVE file whose samples are a soft 440 Hz tone (so that a device can play it).
inline std::vector<std::uint8_t> MakeWav(const WavSpec& s) {
    std::vector<std::uint8_t> fmt;
    const int block = s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8;
    Put16(fmt, static_cast<unsigned>(s.coding));
    Put16(fmt, static_cast<unsigned>(s.channels));
    Put32(fmt, static_cast<std::uint32_t>(s.frequency));
    Put32(fmt, static_cast<std::uint32_t>(s.frequency * block));
    Put16(fmt, static_cast<unsigned>(block));
    Put16(fmt, static_cast<unsigned>(s.bits));
    // The extension takes 22 bytes: 2 for the valid bits, 4 for the channel mask and 16 for the
    // sub-format. With the 2-byte length in front, fmt grows from 16 to 40 bytes.
    if (s.coding == 0xFFFE) {
        Put16(fmt, 22);
        Put16(fmt, static_cast<unsigned>(s.bits));
        Put32(fmt, 0);
        Put16(fmt, 1);  // sub-format: PCM
        for (int i = 0; i < 14; ++i) fmt.push_back(0);
    }
    std::vector<std::uint8_t> data;
    const int bytesPerSample = s.bits / 8;
    for (std::int64_t f = 0; f < s.frames; ++f) {
        const double v = 0.2 * std::sin(2.0 * 3.14159265358979 * 440.0 * double(f) / s.frequency);
        for (int c = 0; c < s.channels; ++c) {
            if (s.coding == 3 && s.bits == 32) {
                float x = static_cast<float>(v);
                std::uint32_t u;
                std::memcpy(&u, &x, 4);
                Put32(data, u);
            } else if (bytesPerSample == 1) {
                // 8-bit WAV samples are unsigned with silence at 128, so the tone stays between
                // 103 and 153.
                data.push_back(static_cast<std::uint8_t>(128 + int(v * 127)));
            } else {
                const auto x = static_cast<std::int32_t>(v * ((1 << (s.bits - 1)) - 1));
                for (int i = 0; i < bytesPerSample; ++i)
                    data.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
            }
        }
    }
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header. One default frame gives 4 + 8 + 16 + 8 + 2 =
    // 38 in a file of 46 bytes.
    Put32(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, static_cast<std::uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A 16-bit mono clip of `seconds` at 22050 Hz.
inline std::shared_ptr<AudioClip> MakeClip(double seconds, const std::string& name = "tone") {
    WavSpec s;
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.5 s becomes 11025 frames.
    s.frames = static_cast<std::int64_t>(seconds * s.frequency + 0.5);
    return AudioClip::FromMemory(name, MakeWav(s), name);
}

class AudioFixture : public testing::Test {
  public:
    static constexpr float kStep = 1.0f / 60.0f;

  protected:
    void SetUp() override {
        Application::SetHeadless(true);
        Time::Reset();
        Time::SetTimeScale(1.0f);
        go = world.CreateGameObject("Speaker");
        half = MakeClip(0.5, "half");
        // A fatal failure in SetUp keeps the test body from running, so tests may use half without
        // checking it.
        ASSERT_TRUE(half);
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        Time::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    // Every source lands on the same object, so repeated calls stack several sources on it.
    AudioSource* NewSource(const std::shared_ptr<AudioClip>& clip, bool looped = false) {
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        s->loop = looped;
        return s;
    }

    World world;
    GameObject* go = nullptr;
    std::shared_ptr<AudioClip> half;
};

}  // namespace oto::test
