// With an audio device (SDL's dummy driver, which mixes in real time and plays nothing), sources
// hold mixer channels while they sound, and the game sees exactly what it sees headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/engine/audio/AudioTestSupport.h"

namespace oto {
namespace {

class AudioDeviceTest : public test::AudioFixture {
  protected:
    void SetUp() override {
        AudioFixture::SetUp();
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) m_OldDriver = old;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        AudioSystem::CloseDevice();
        if (m_OldDriver) {
            setenv("SDL_AUDIODRIVER", m_OldDriver->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        AudioFixture::TearDown();
    }
    bool Open() {
        Application::SetHeadless(false);
        const bool open = AudioSystem::OpenDevice();
        Application::SetHeadless(true);
        return open;
    }

    // What the game sees of three sources through a scripted minute of handling, frame by frame.
    using Trace = std::vector<std::tuple<bool, float, bool, float, bool, float>>;
    Trace Scenario() {
        auto shortClip = test::MakeClip(0.3, "short");
        AudioSource* a = NewSource(half);
        AudioSource* b = NewSource(half, true);
        AudioSource* c = NewSource(shortClip);
        a->Play();
        b->Play();
        c->PlayDelayed(0.2f);
        Trace trace;
        for (int f = 0; f < 90; ++f) {
            if (f == 10) a->Pause();
            if (f == 20) a->UnPause();
            if (f == 25) b->SetTime(0.3f);  // a loop from an offset
            if (f == 50) c->Play();
            if (f == 60) b->Stop();
            if (f == 70) b->Play();
            Frames(1);
            trace.emplace_back(a->isPlaying(), a->time(), b->isPlaying(), b->time(), c->isPlaying(),
                               c->time());
        }
        for (AudioSource* s : {a, b, c}) world.DestroyImmediate(s);
        return trace;
    }

    std::optional<std::string> m_OldDriver;
};

TEST_F(AudioDeviceTest, TheGameSeesTheSameWithAndWithoutADevice) {
    const Trace silent = Scenario();
    if (!Open()) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
    EXPECT_EQ(AudioSystem::deviceName(), "dummy");
    const Trace heard = Scenario();
    ASSERT_EQ(heard.size(), silent.size());
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i], silent[i]) << "frame " << i;
}

TEST_F(AudioDeviceTest, SoundingSourcesHoldChannelsAndMoreAreAdded) {
    if (!Open()) GTEST_SKIP() << "no audio device";
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 20; ++i) {
        sources.push_back(NewSource(half));
        sources.back()->Play();
    }
    EXPECT_EQ(AudioSystem::channelsInUse(), 20);
    sources[0]->Pause();
    EXPECT_EQ(AudioSystem::channelsInUse(), 20);  // a paused source keeps its channel
    sources[1]->Stop();
    EXPECT_EQ(AudioSystem::channelsInUse(), 19);
    auto* delayed = NewSource(half);
    delayed->PlayDelayed(0.1f);
    EXPECT_EQ(AudioSystem::channelsInUse(), 19);  // not sounding yet
    Frames(7);
    EXPECT_EQ(AudioSystem::channelsInUse(), 20);
    Frames(30);
    EXPECT_EQ(AudioSystem::channelsInUse(), 1);  // only the paused one is left
    sources[0]->Stop();
    Frames(10);
    EXPECT_EQ(AudioSystem::channelsInUse(), 0);
}

TEST_F(AudioDeviceTest, ClosingAndOpeningKeepsTheSourcesGoing) {
    if (!Open()) GTEST_SKIP() << "no audio device";
    AudioSource* music = NewSource(half, true);
    music->Play();
    Frames(5);
    EXPECT_EQ(AudioSystem::channelsInUse(), 1);
    AudioSystem::CloseDevice();
    EXPECT_FALSE(AudioSystem::deviceOpen());
    EXPECT_EQ(AudioSystem::channelsInUse(), 0);
    Frames(5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 10 * kStep, 1e-5);
    ASSERT_TRUE(Open());
    EXPECT_EQ(AudioSystem::channelsInUse(), 1);  // heard again from where its clock is
    Frames(40);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioDeviceTest, HeadlessRunsNeverOpenADevice) {
    EXPECT_FALSE(AudioSystem::OpenDevice());
    NewSource(half)->Play();
    EXPECT_FALSE(AudioSystem::deviceOpen());
}

}  // namespace
}  // namespace oto
