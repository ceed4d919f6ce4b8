// Audio sources without a device: their clocks, ends, loops, pauses and delays follow the frames
// exactly, so the game's logic does not depend on whether anything is heard.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/Debug.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace oto {
namespace {

class AudioSourceTest : public test::AudioFixture {};
constexpr float kStep = test::AudioFixture::kStep;

TEST_F(AudioSourceTest, PlayRunsForTheClipsLengthThenStops) {
    AudioSource* s = NewSource(half);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 * kStep, 1e-5);
    Frames(1);  // 30 frames: 0.5 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(AudioSystem::activeSourceCount(), 0);
}

// The clock starts with the frame after Play, wherever in a frame Play was called: a source
// played from Update has run exactly one frame's time one frame later.
TEST_F(AudioSourceTest, TheClockStartsWithTheNextFrame) {
    class Starter : public Component {
      public:
        AudioSource* source = nullptr;
        int playAt = 3;

      protected:
        void Update() override {
            if (Time::frameCount() == playAt) source->Play();
        }
    };
    auto* starter = go->AddComponent<Starter>();
    starter->source = NewSource(half);
    Frames(3);
    EXPECT_TRUE(starter->source->isPlaying());
    EXPECT_FLOAT_EQ(starter->source->time(), 0.0f);
    Frames(1);
    EXPECT_NEAR(starter->source->time(), kStep, 1e-6);
}

TEST_F(AudioSourceTest, LoopWrapsAndKeepsPlaying) {
    AudioSource* s = NewSource(half, true);
    s->Play();
    Frames(45);  // 0.75 s into a 0.5 s loop
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-4);
    s->loop = false;  // the running turn ends it
    Frames(14);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndIsNotPlaying) {
    AudioSource* s = NewSource(half);
    s->Play();
    Frames(10);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    Frames(100);
    EXPECT_NEAR(s->time(), 10 * kStep, 1e-5);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(19);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    // UnPause only resumes a paused source.
    s->UnPause();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedCountsAsPlayingWhileItWaits) {
    AudioSource* s = NewSource(half);
    s->PlayDelayed(0.25f);
    EXPECT_TRUE(s->isPlaying());
    Frames(15);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.0f, 1e-4);
    Frames(15);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4);
    // A pause during the wait holds the wait too.
    AudioSource* late = NewSource(half);
    late->PlayDelayed(0.1f);
    late->Pause();
    Frames(30);
    EXPECT_FLOAT_EQ(late->time(), 0.0f);
    EXPECT_FALSE(s->isPlaying());
    late->UnPause();
    Frames(6);
    EXPECT_NEAR(late->time(), 0.0f, 1e-4);
    Frames(3);
    EXPECT_NEAR(late->time(), 3 * kStep, 1e-4);
}

TEST_F(AudioSourceTest, StopPlayAgainAndSetTime) {
    AudioSource* s = NewSource(half);
    s->Play();
    Frames(10);
    s->Play();  // restarts from the beginning
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Frames(5);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // A position set on a stopped source is where Play starts.
    s->SetTime(0.4f);
    s->Play();
    EXPECT_NEAR(s->time(), 0.4f, 1e-6);
    Frames(6);
    EXPECT_FALSE(s->isPlaying());
    // On a playing source the position moves; beyond the end it is clamped into the clip.
    s->Play();
    Frames(3);
    s->SetTime(0.1f);
    EXPECT_NEAR(s->time(), 0.1f, 1e-6);
    s->SetTime(99.0f);
    EXPECT_LT(s->time(), 0.5f);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, AnotherClipDisablingAndDestroyingStopTheSource) {
    AudioSource* s = NewSource(half);
    s->Play();
    Frames(2);
    s->clip = test::MakeClip(1.0);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    {
        LogCapture log;
        s->Play();  // a disabled source does not play
        EXPECT_FALSE(s->isPlaying());
        EXPECT_TRUE(log.Contains("disabled audio source"));
    }
    go->SetActive(true);
    s->Play();
    EXPECT_EQ(AudioSystem::activeSourceCount(), 1);
    world.Destroy(go);
    Frames(1);
    EXPECT_EQ(AudioSystem::activeSourceCount(), 0);
}

TEST_F(AudioSourceTest, GameTimeScaleDoesNotSlowTheSound) {
    AudioSource* s = NewSource(half);
    s->Play();
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeDoNotChangeTheClock) {
    AudioSource* loud = NewSource(half);
    AudioSource* quiet = NewSource(half);
    quiet->mute = true;
    quiet->volume = 0.0f;
    loud->Play();
    quiet->Play();
    Frames(20);
    EXPECT_FLOAT_EQ(loud->time(), quiet->time());
    EXPECT_TRUE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, TemplatesSetTheFieldsAndPlayOnAwake) {
    RegisterAudioComponents();
    auto rootBefore = world.Roots().size();
    auto built = BuildObjects(nlohmann::json::parse(R"([
        { "name": "Jukebox",
          "components": [ { "type": "AudioSource", "loop": true, "volume": 0.25, "mute": true },
                          { "type": "AudioListener" } ] } ])"),
                              "audio test");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(world.Roots().size(), rootBefore + 1);
    auto* s = built[0]->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume, 0.25f);
    EXPECT_TRUE(s->mute);
    EXPECT_TRUE(s->playOnAwake);
    EXPECT_FALSE(s->isPlaying());  // no clip
    EXPECT_NE(built[0]->GetComponent<AudioListener>(), nullptr);

    // With a clip, enabling the source plays it.
    s->SetEnabled(false);
    s->clip = half;
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
}

// Many short sounds at once: each keeps its own clock, and finished ones leave the system.
TEST_F(AudioSourceTest, ManySourcesKeepTheirOwnClocks) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(NewSource(half));
        sources.back()->Play();
        Frames(1);
    }
    // Source i played at frame i and has run 40 - i frames: those up to 10 have had their 30.
    EXPECT_EQ(AudioSystem::activeSourceCount(), 29);
    EXPECT_FALSE(sources[10]->isPlaying());
    EXPECT_TRUE(sources[11]->isPlaying());
    EXPECT_NEAR(sources[39]->time(), kStep, 1e-5);
}

}  // namespace
}  // namespace oto
