// The sound manager: sources pooled per layer, the layer commands and their events, and the
// settings switch that stores the player's choice.
#include "src/ui/NuvSoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/PlayerPrefs.h"
#include "src/analytics/NuvAnalysisBase.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvAudioToggleBtn.h"
#include "tests/support/GameTestFixture.h"

namespace {

using NuvFramework::NuvAudioToggleBtn;
using NuvFramework::NuvSoundManager;
using oto::AudioSource;

// Plays real clips through a sound manager in a stepped world and compares the audio sources, the
// manager's two layer lists and the recorded layer events with what was asked for. The base
// fixture makes the manager and listens to the events; the toggle fixture builds on it with an
// analytics recorder and a button, so that a click can be followed to the stored setting, the
// layer's mute flag, the button's look and the reported event. Source reuse depends on whether a
// sound has ended, so the tests step the world until it has.
constexpr const char* kClick = "_Sounds/click_001";  // about 0.07 s
constexpr const char* kMusic = "_Sounds/bgm_001";    // a 2 s loop

// Holds the manager of the current launch and the events seen since then. Launch() replaces root
// and sound, so a pointer taken from them earlier must not be used after another launch.
class NuvSoundManagerTest : public GameTestFixture {
  protected:
    // The base set-up comes first because Launch() creates its objects in the world it prepares.
    void SetUp() override {
        GameTestFixture::SetUp();
        Launch();
    }
    // A fresh launch with the manager on its root, and the layer events recorded.
    void Launch() {
        // root is null only on the first call, from SetUp, where the world is already fresh. A
        // test that calls Launch() again gets a relaunch first, and so starts with empty lists and
        // flags.
        if (root != nullptr) Relaunch();
        root = world().CreateGameObject("NuvServiceRoot");
        sound = root->AddComponent<NuvSoundManager>();
        events.clear();
        // The handlers are registered anew on each launch. LayersResolveAllToMain launches once
        // per case and expects each event exactly once, so handlers of an earlier launch must not
        // stay active beside these.
        NuvEvents::muteAudiEvent.Add(this, 1,
                                     [this](SoundLayer l, bool b) { events.emplace_back("mute", l, b); });
        NuvEvents::pauseAudioEvent.Add(this, 2,
                                       [this](SoundLayer l, bool b) { events.emplace_back("pause", l, b); });
        // A stop event has no flag, so false is recorded to give the three kinds of event one
        // tuple shape.
        NuvEvents::stopAudioEvent.Add(this, 3,
                                      [this](SoundLayer l) { events.emplace_back("stop", l, false); });
    }

    // Counts the sources on the object itself, whether the manager added them or not. It can
    // therefore differ from the size of a layer list, which may also hold sources on other
    // objects.
    static int SourcesOn(oto::GameObject* go) {
        return static_cast<int>(go->GetComponents<AudioSource>().size());
    }

    oto::GameObject* root = nullptr;
    NuvSoundManager* sound = nullptr;
    std::vector<std::tuple<std::string, SoundLayer, bool>> events;
};

TEST_F(NuvSoundManagerTest, BecomesTheOnlyInstanceAndBringsAListener) {
    EXPECT_EQ(NuvSoundManager::Instance(), sound);
    EXPECT_NE(root->GetComponent<oto::AudioListener>(), nullptr);
    // The newcomer gives way: after a step it is gone, and the first manager is still the
    // instance.
    world().CreateGameObject("Another")->AddComponent<NuvSoundManager>();
    Step();
    EXPECT_EQ(NuvSoundManager::Instance(), sound);
    EXPECT_EQ(world().FindObjectsOfType<NuvSoundManager>().size(), 1u);
    // The scene's listener is enough: a manager made beside one adds none.
    Relaunch();
    auto* ears = world().CreateGameObject("Camera");
    // The listener has to exist before the manager is added, because the manager looks for one
    // while it is being added; the check below follows without a step. Relaunch() is called
    // directly here, since Launch() would have made a manager first.
    ears->AddComponent<oto::AudioListener>();
    auto* other = world().CreateGameObject("Root");
    other->AddComponent<NuvSoundManager>();
    EXPECT_EQ(other->GetComponent<oto::AudioListener>(), nullptr);
}

// Three calls in a row find no free source, so three are made. Once all have ended, the list is
// searched from the front: a is taken, and the next call passes over a, which is busy again, and
// takes b. The list stays at three.
TEST_F(NuvSoundManagerTest, FinishedSourcesAreReusedPlayingOnesAreNot) {
    AudioSource* a = sound->PlaySound(kClick);
    AudioSource* b = sound->PlaySound(kClick);
    AudioSource* c = sound->PlaySound(kClick);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(SourcesOn(root), 3);
    ASSERT_TRUE(StepUntil([&] { return !a->isPlaying() && !b->isPlaying() && !c->isPlaying(); }, 30));
    EXPECT_EQ(sound->PlaySound(kClick), a);
    EXPECT_EQ(sound->PlaySound(kClick), b);  // a is playing again
    EXPECT_EQ(sound->allMainLayerAudio.size(), 3u);
    EXPECT_EQ(SourcesOn(root), 3);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->clip->name(), "click_001");
}

// A source waiting out its delay, or paused, still has its sound to play: it is not free.
TEST_F(NuvSoundManagerTest, DelayedAndPausedSourcesAreNotFree) {
    // Asked for with a delay of 0.25, the source still stands at time 0 when the next sound is
    // requested. Taking it then would lose the waiting sound.
    AudioSource* later = sound->PlaySound(kClick, SoundLayer::Main, false, nullptr, 1.0f, 0.25f);
    ASSERT_NE(later, nullptr);
    EXPECT_FLOAT_EQ(later->time(), 0.0f);
    EXPECT_NE(sound->PlaySound(kClick), later);
    AudioSource* music = sound->PlaySound(kMusic, SoundLayer::Music, true);
    sound->PauseSoundByLayer(SoundLayer::Music, true);
    // A paused source reports that it is not playing, as PauseHoldsTheLayerAndResumesIt shows, so
    // the search for a free one cannot go by isPlaying() alone. Handing this one out would replace
    // music that is due to resume.
    EXPECT_NE(sound->PlaySound(kMusic, SoundLayer::Music, true), music);
    EXPECT_TRUE(music->isPaused());
}

// A sound asked for on an object is played by a source on that object, so that stopping the
// object's sounds stops it and it ends with the object.
TEST_F(NuvSoundManagerTest, SoundsOnATargetStayOnIt) {
    auto* tool = world().CreateGameObject("Tool_Spray_001");
    AudioSource* own = tool->AddComponent<AudioSource>();  // the tool's own source
    own->playOnAwake = false;
    // Leaves a finished, free source on the manager, to show that a sound with a target does not
    // take it.
    AudioSource* click = sound->PlaySound(kClick);
    ASSERT_TRUE(StepUntil([&] { return !click->isPlaying(); }, 30));

    AudioSource* loop = sound->PlaySound("_Sounds/erneipenqiang", SoundLayer::Main, true, tool);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->gameObject(), tool);  // not the free source on the manager
    EXPECT_NE(loop, own);
    EXPECT_TRUE(loop->loop);
    // The tool's own source never went through the manager, yet it must fall silent as well:
    // StopOnTarget works on the object's sources, not just on those in the layer lists.
    own->clip = loop->clip;
    own->Play();
    sound->StopOnTarget(tool);  // every source on the tool
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(own->isPlaying());

    // A finished source on the tool is not taken for a sound without a target, and a sound
    // for the tool takes it again (the tool's own source is not the manager's to reuse).
    EXPECT_EQ(sound->PlaySound(kClick), click);
    // Three sources are at hand: click on the manager, which is busy again, the tool's own, and
    // loop. Only loop is both on the tool and made by the manager. It is reused although it last
    // played as a loop.
    EXPECT_EQ(sound->PlaySound(kClick, SoundLayer::Main, false, tool), loop);

    // The tool goes: its source leaves the list on the layer's next sound.
    oto::Destroy(tool);
    Step();
    // The list still holds a handle to the destroyed source at this point, so the walk over the
    // layer has to test each handle before setting its flag.
    sound->MuteSoundByLayer(SoundLayer::Main, true);  // skips the dead one
    sound->PlaySound(kClick);
    // Before this sound the list held click and the dead loop source. The dead one is dropped and,
    // with click still playing, a new source is added on the root: two entries, where three would
    // mean that nothing was removed.
    EXPECT_EQ(sound->allMainLayerAudio.size(), 2u);
    for (const auto& h : sound->allMainLayerAudio) {
        ASSERT_TRUE(h);
        EXPECT_EQ(h->gameObject(), root);
    }
}

// Unlike PlaySound with a target, which leaves the object's own source alone and adds another,
// PlayOnTarget plays on the source the object has and adds one only if there is none. A second
// call returns the same source and does not list it twice; being listed is what lets the layer's
// mute reach it.
TEST_F(NuvSoundManagerTest, PlayOnTargetUsesTheTargetsSourceAndJoinsTheLayer) {
    auto* bug = world().CreateGameObject("Bug");
    AudioSource* s = sound->PlayOnTarget(bug, "_Sounds/chongzi", SoundLayer::Main, true, 0.5f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject(), bug);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_EQ(sound->PlayOnTarget(bug, "_Sounds/chongzi", SoundLayer::Main, true, 1.0f), s);
    EXPECT_EQ(sound->allMainLayerAudio.size(), 1u);
    sound->MuteSoundByLayer(SoundLayer::Main, true);
    EXPECT_TRUE(s->mute);
    sound->StopOnTarget(bug);
    EXPECT_FALSE(s->isPlaying());
}

// Every sound the game asks for by name is shipped, and short.
TEST_F(NuvSoundManagerTest, EverySoundTheGameNamesIsShipped) {
    // A sound newly used by name in the game belongs in this list too, because PlaySound returns
    // null for a missing clip without logging anything.
    const char* names[] = {
        "_Sounds/BgMusic_001",
        "_Sounds/bgm_001",
        "_Sounds/click_001",
        "Sounds/click_003",
        "Sounds/enter ear",
        "Sounds/enter ear2",
        "Sounds/enter ear3",
        "_Sounds/baodou",
        "_Sounds/bingkuai",
        "_Sounds/bug-poison-inject",
        "_Sounds/chimes_magical_bells_06",
        "_Sounds/chongzi",
        "_Sounds/collect_item",
        "_Sounds/end_game",
        "_Sounds/end_photo2",
        "_Sounds/erneipenqiang",
        "_Sounds/ershi1",
        "_Sounds/ershi2",
        "_Sounds/ershi3",
        "_Sounds/eryou1",
        "_Sounds/eryou2",
        "_Sounds/eryou3",
        "_Sounds/ji_doudou_1",
        "_Sounds/ji_doudou_2",
        "_Sounds/jidou",
        "_Sounds/laser-beam",
        "_Sounds/money",
        "_Sounds/nie_ze_ia_er_shi",
        "_Sounds/nie_ze_ia_er_shi2",
        "_Sounds/nie_ze_ia_er_shi3",
        "_Sounds/points_ticker_bonus_score_reward_jingle_03",
        "_Sounds/scissor_cut_hair",
        "_Sounds/scissor_cut_hair2",
        "_Sounds/scissor_cut_hair3",
        "_Sounds/scissor_cut_hair_new",
        "_Sounds/spray_bottle_14",
        "_Sounds/start2",
        "_Sounds/tap_end",
        "_Sounds/tap_loop",
        "_Sounds/zhibi1",
        "_Sounds/zhibi2",
    };
    for (const char* name : names) {
        auto clip = oto::AudioClip::Load(name);
        // Ends the test at the first missing clip, since the length checks read through it.
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.05f) << name;
        EXPECT_LT(clip->length(), 2.5f) << name;
    }
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(NuvSoundManagerTest, MissingClipsAndEmptyNames) {
    EXPECT_EQ(sound->PlaySound(""), nullptr);
    EXPECT_EQ(sound->PlaySound("_Sounds/no_such_sound"), nullptr);
    // Checked before PlayOnTarget is called, because that one does log a missing clip while
    // PlaySound stays quiet. Neither leaves an unused source behind.
    EXPECT_TRUE(log().Lines().empty());
    EXPECT_EQ(SourcesOn(root), 0);
    EXPECT_EQ(sound->PlayOnTarget(root, "_Sounds/no_such_sound"), nullptr);
    EXPECT_TRUE(log().Contains("PlayOnTarget Clip is null _Sounds/no_such_sound"));
    EXPECT_EQ(SourcesOn(root), 0);
}

TEST_F(NuvSoundManagerTest, MutedEffectsStartMutedAndUnmuteTogether) {
    sound->MuteSoundByLayer(SoundLayer::Main, true);
    AudioSource* fx = sound->PlaySound(kClick);
    AudioSource* music = sound->PlaySound(kMusic, SoundLayer::Music, true, nullptr, 0.5f);
    EXPECT_TRUE(fx->mute);
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(fx->isPlaying());  // muted sounds still run
    sound->MuteSoundByLayer(SoundLayer::Main, false);
    EXPECT_FALSE(fx->mute);
    // A reused source takes the layer's current flag.
    ASSERT_TRUE(StepUntil([&] { return !fx->isPlaying(); }, 30));
    // Set by hand against the layer's flag, which is false by now. Reuse has to write the flag
    // again, otherwise a source muted in an earlier use would stay silent.
    fx->mute = true;
    EXPECT_EQ(sound->PlaySound(kClick), fx);
    EXPECT_FALSE(fx->mute);
    using E = std::tuple<std::string, SoundLayer, bool>;
    // Only the two mute commands are recorded; starting a sound on a muted layer raises no event.
    EXPECT_EQ(events, (std::vector<E>{{"mute", SoundLayer::Main, true}, {"mute", SoundLayer::Main, false}}));
}

// Music picks the music list and flags; Main and All the main ones. The events carry the layer
// as it was asked for.
TEST_F(NuvSoundManagerTest, LayersResolveAllToMain) {
    struct Case {
        SoundLayer layer;
        bool music;
    };
    for (const Case c :
         {Case{SoundLayer::Music, true}, Case{SoundLayer::Main, false}, Case{SoundLayer::All, false}}) {
        SCOPED_TRACE(static_cast<int>(c.layer));
        Launch();
        // Read after Launch(), which has just replaced the manager.
        NuvSoundManager* mgr = sound;
        AudioSource* s = mgr->PlaySound(kMusic, c.layer, true);
        EXPECT_EQ(mgr->allMusicLayerAudio.size(), c.music ? 1u : 0u);
        EXPECT_EQ(mgr->allMainLayerAudio.size(), c.music ? 0u : 1u);

        mgr->MuteSoundByLayer(c.layer, true);
        // Both flags are compared in each case, so a command that reached the other layer as well
        // would fail here.
        EXPECT_EQ(mgr->isMuteMusicLayer, c.music);
        EXPECT_EQ(mgr->isMuteMainLayer, !c.music);
        EXPECT_TRUE(mgr->IsSoundMuteByLayer(c.layer));
        EXPECT_TRUE(s->mute);

        mgr->PauseSoundByLayer(c.layer, true);
        EXPECT_EQ(mgr->isPauseMusicLayer, c.music);
        EXPECT_EQ(mgr->isPauseMainLayer, !c.music);
        EXPECT_TRUE(mgr->IsSoundPauseByLayer(c.layer));
        EXPECT_TRUE(s->isPaused());

        mgr->StopSoundByLayer(c.layer);
        EXPECT_TRUE(mgr->allMusicLayerAudio.empty());
        EXPECT_TRUE(mgr->allMainLayerAudio.empty());
        using E = std::tuple<std::string, SoundLayer, bool>;
        // For All the sound and the flags went to the main layer, but the events still say All. A
        // listener that compares layers has to handle that value itself.
        EXPECT_EQ(events, (std::vector<E>{
                              {"mute", c.layer, true}, {"pause", c.layer, true}, {"stop", c.layer, false}}));
    }
}

TEST_F(NuvSoundManagerTest, PauseHoldsTheLayerAndResumesIt) {
    AudioSource* music = sound->PlaySound(kMusic, SoundLayer::Music, true, nullptr, 0.5f);
    AudioSource* fx = sound->PlaySound("_Sounds/end_game");
    // Moves the music off its start, so that holding its position can be told apart from going
    // back to 0.
    Step(10);
    sound->PauseSoundByLayer(SoundLayer::Music, true);
    const float at = music->time();
    Step(30);
    EXPECT_FLOAT_EQ(music->time(), at);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(fx->isPlaying());  // the other layer goes on
    sound->PauseSoundByLayer(SoundLayer::Music, false);
    // Resuming counts as playing at once, but the position moves on only with the next step.
    EXPECT_TRUE(music->isPlaying());
    Step(1);
    EXPECT_GT(music->time(), at);
    sound->PauseSoundAll(true);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(sound->IsSoundPauseByLayer(SoundLayer::Music));
    EXPECT_TRUE(sound->IsSoundPauseByLayer(SoundLayer::Main));
    using E = std::tuple<std::string, SoundLayer, bool>;
    // Pausing everything is sent as one event per layer, music before main, and music is announced
    // although it had been paused and resumed before.
    EXPECT_EQ(events, (std::vector<E>{{"pause", SoundLayer::Music, true},
                                      {"pause", SoundLayer::Music, false},
                                      {"pause", SoundLayer::Music, true},
                                      {"pause", SoundLayer::Main, true}}));
}

TEST_F(NuvSoundManagerTest, StoppingALayerRemovesTheSourcesItAdded) {
    AudioSource* music = sound->PlaySound(kMusic, SoundLayer::Music, true);
    auto* tool = world().CreateGameObject("Tool");
    AudioSource* own = tool->AddComponent<AudioSource>();
    own->playOnAwake = false;
    // The tool's own source joins the music layer this way, so stopping the layer silences it but
    // must not remove it: it belongs to the tool.
    sound->PlayOnTarget(tool, "_Sounds/laser-beam", SoundLayer::Music, true, 0.25f);
    sound->StopSoundByLayer(SoundLayer::Music);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(own->isPlaying());
    EXPECT_TRUE(sound->allMusicLayerAudio.empty());
    // The lists are empty straight away, while the sources themselves are counted only after a
    // step, when their removal has gone through.
    Step();
    EXPECT_EQ(SourcesOn(root), 0);
    EXPECT_EQ(SourcesOn(tool), 1);  // the tool's own source stays with it, stopped

    AudioSource* again = sound->PlaySound(kMusic, SoundLayer::Music, true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SourcesOn(root), 1);

    // Drops the stop event of the first half, so that only those of StopAll are compared.
    events.clear();
    sound->PlaySound(kClick);
    sound->StopAll();
    using E = std::tuple<std::string, SoundLayer, bool>;
    // StopAll goes through main first and then music, the reverse of PauseSoundAll.
    EXPECT_EQ(events,
              (std::vector<E>{{"stop", SoundLayer::Main, false}, {"stop", SoundLayer::Music, false}}));
    Step();
    EXPECT_EQ(SourcesOn(root), 0);
}

// --- The settings switch.

class RecordingAnalysis : public NuvAnalysis::NuvAnalysisBase {
  public:
    void InitAnalysis() override {}
    void SendEvent(const std::string& k, bool) override { events.push_back(k); }
    // Key and value are joined into one string, so that a test can compare whole events as plain
    // text.
    void SendEventByValue(const std::string& k, const std::string& v, bool) override {
        events.push_back(k + "=" + v);
    }
    // Gives the key followed by a " name=value" part for each parameter, for example
    // "Setting_popup_sound Action=off".
    void SendEventByDic(const std::string& k, const NuvAnalysis::EventParams& d, bool) override {
        std::string line = k;
        for (const auto& [key, value] : d) line += " " + key + "=" + value;
        events.push_back(line);
    }
    void EndAnalysis() override {}
    void PageBegin(const std::string&, bool) override {}
    void PageEnd(const std::string&, bool) override {}
    std::vector<std::string> events;
};

// Adds an analytics manager that reports to the recorder. It sits on the root made in SetUp, so a
// test that launches again would have to add it once more.
class NuvAudioToggleBtnTest : public NuvSoundManagerTest {
  protected:
    void SetUp() override {
        NuvSoundManagerTest::SetUp();
        auto* analysis = root->AddComponent<NuvAnalysis::NuvAnalysisManager>();
        // The manager gets the address of a fixture member, so the recorder belongs to the fixture
        // and lasts for the whole test.
        analysis->AnalysisBases.push_back(&recorder);
    }
    // The layer and the two looks are filled in before the step in which the toggle starts and
    // reads them. on and off always refer to the latest button; as its children they go when it is
    // destroyed.
    NuvAudioToggleBtn* MakeToggle(SoundLayer layer) {
        auto* btn = world().CreateGameObject("SoundBtn");
        on = world().CreateGameObject("On");
        off = world().CreateGameObject("Off");
        on->transform()->SetParent(btn->transform());
        off->transform()->SetParent(btn->transform());
        auto* toggle = btn->AddComponent<NuvAudioToggleBtn>();
        toggle->selfLayer = layer;
        toggle->enableUi = on;
        toggle->disableUi = off;
        Step();  // Start shows the stored setting
        return toggle;
    }

    RecordingAnalysis recorder;
    oto::GameObject* on = nullptr;
    oto::GameObject* off = nullptr;
};

TEST_F(NuvAudioToggleBtnTest, EachLayerSwitchesItsSettingAndMutesItsLayer) {
    struct Case {
        SoundLayer layer;
        bool music, effects;  // which settings a click turns over
    };
    for (const Case c : {Case{SoundLayer::Music, true, false}, Case{SoundLayer::Main, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.layer));
        GameData::SetEnableBgMusic(true);
        GameData::SetEnableEffectMusic(true);
        // Unmuting raises mute events of its own, so the recorded events are cleared only after
        // it.
        sound->MuteSoundAll(false);
        recorder.events.clear();
        events.clear();
        NuvAudioToggleBtn* t = MakeToggle(c.layer);
        EXPECT_TRUE(t->IsOn);
        EXPECT_TRUE(on->activeSelf());
        EXPECT_FALSE(off->activeSelf());

        t->OnClick();
        EXPECT_EQ(GameData::EnableBgMusic(), !c.music);
        EXPECT_EQ(GameData::EnableEffectMusic(), !c.effects);
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(oto::PlayerPrefs::GetInt(c.music ? "EnableBgAudio" : "EnableEffectAudio", -1), 0);
        // Mute flags are the opposite of the settings: switching music off sets its setting to
        // false and its mute flag to true, and leaves the other layer's pair as it was.
        EXPECT_EQ(sound->isMuteMusicLayer, c.music);
        EXPECT_EQ(sound->isMuteMainLayer, c.effects);
        EXPECT_FALSE(t->IsOn);
        EXPECT_FALSE(on->activeSelf());
        EXPECT_TRUE(off->activeSelf());
        using E = std::tuple<std::string, SoundLayer, bool>;
        EXPECT_EQ(events, (std::vector<E>{{"mute", c.layer, true}}));

        t->OnClick();
        EXPECT_TRUE(t->IsOn);
        EXPECT_TRUE(on->activeSelf());
        // Action names the state after the click, so the first click from on reports off.
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"Setting_popup_sound Action=off",
                                                             "Setting_popup_sound Action=on"}));
        oto::Destroy(t->gameObject());
        Step();
    }
}

// With All both settings turn over, each on its own, music first; the look follows the music.
TEST_F(NuvAudioToggleBtnTest, AllSwitchesBothAndShowsTheMusic) {
    GameData::SetEnableBgMusic(true);
    GameData::SetEnableEffectMusic(false);
    NuvAudioToggleBtn* t = MakeToggle(SoundLayer::All);
    EXPECT_TRUE(on->activeSelf());
    t->OnClick();
    EXPECT_FALSE(GameData::EnableBgMusic());
    EXPECT_TRUE(GameData::EnableEffectMusic());
    EXPECT_TRUE(sound->isMuteMusicLayer);
    EXPECT_FALSE(sound->isMuteMainLayer);
    EXPECT_FALSE(t->IsOn);
    EXPECT_TRUE(off->activeSelf());
    using E = std::tuple<std::string, SoundLayer, bool>;
    EXPECT_EQ(events, (std::vector<E>{{"mute", SoundLayer::Music, true}, {"mute", SoundLayer::Main, false}}));
    // One click sends one report even though two settings changed, and like the look it follows
    // the music.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Setting_popup_sound Action=off"}));
}

TEST_F(NuvAudioToggleBtnTest, StartsWithTheStoredLookAndWorksWithoutAManager) {
    GameData::SetEnableEffectMusic(false);
    // Only the manager component is destroyed; the root stays, and the analytics manager with it.
    // The assertion after the step makes sure that the click really runs without an instance.
    oto::Destroy(sound);
    Step();
    ASSERT_EQ(NuvSoundManager::Instance(), nullptr);
    NuvAudioToggleBtn* t = MakeToggle(SoundLayer::Main);
    EXPECT_FALSE(t->IsOn);
    EXPECT_TRUE(off->activeSelf());
    t->OnClick();
    // Saving the setting and changing the look do not depend on the manager; only the muting does.
    EXPECT_TRUE(GameData::EnableEffectMusic());
    EXPECT_TRUE(on->activeSelf());
    // The choice is kept for the next launch.
    Relaunch();
    // Neither the button nor its looks may be used after the relaunch, so only the setting is
    // checked.
    EXPECT_TRUE(GameData::EnableEffectMusic());
}

}  // namespace
