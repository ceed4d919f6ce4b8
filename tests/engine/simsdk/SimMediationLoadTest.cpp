// The simulated mediation SDK's loads: they answer after the set latency from the Java thread,
// fill by the runtime's seeded chance, reach the main loop through a main-loop proxy, and refuse
// requests made out of order.
#include <functional>

#include "tests/engine/simsdk/SimAdSdkFixture.h"

namespace oto::simsdk::test {
namespace {

// Sends load requests to the simulated mediation SDK and checks when, on which thread and with
// what result the listener is called. A request goes through a fixed order: init, a loader made
// for a slot, onCreate, a config with its activity set, then load. Answers appear only when the
// runtime is stepped, so each test requests first, then steps past the latency and reads its
// Heard. FillPattern runs on a private runtime to control the seed, while the rest use the
// fixture's.
constexpr const char* kRewardLoader = "com.xiaomi.ad.mediation.rewardvideoad.MMAdRewardVideo";
constexpr const char* kInsertLoader = "com.xiaomi.ad.mediation.interstitialad.MMAdInterstitial";
constexpr const char* kBannerLoader = "com.xiaomi.ad.mediation.bannermimo.MMAdBanner";

// Does not call InitMediation in SetUp, because some tests need a runtime on which init has not
// run.
class SimMediationLoadTest : public SimAdSdkFixture {};

TEST_F(SimMediationLoadTest, AnswersAfterTheLatencyOnTheJavaThreadAndThroughTheMainLoop) {
    // Set before InitMediation, which steps by this latency while it waits for its own answer.
    SimSdkSettings::Current().adLatency = 0.5;
    InitMediation();
    auto raw = std::make_shared<Heard>();
    auto main = std::make_shared<Heard>();
    // The same load is made once per listener kind. The loader handles end with each pass, and the
    // answers are still expected.
    for (const auto& listener : {RawListener("L", raw), MainListener("L", main)}) {
        JavaObjectPtr loader = runtime->NewObject(kRewardLoader, {Activity(), std::string("rv-1")}).object();
        ASSERT_TRUE(runtime->Call(loader, "onCreate", {}));
        ASSERT_TRUE(runtime->Call(loader, "load", {Config("setRewardVideoActivity"), listener}));
    }
    EXPECT_TRUE(raw->Calls().empty()) << "never inside the game's own call";
    // Half a second is 30 frames: 28 pass in silence, and the 3 below lead to frame 31, one past
    // the due time.
    Frames(FramesFor(0.5) - 2);
    EXPECT_TRUE(raw->Calls().empty());
    EXPECT_TRUE(main->Calls().empty());
    Frames(3);
    EXPECT_EQ(raw->Calls(), std::vector<std::string>{"onRewardVideoAdLoaded"});
    EXPECT_EQ(main->Calls(), std::vector<std::string>{"onRewardVideoAdLoaded"}) << "seen in the same frame";
    EXPECT_FALSE(raw->offJavaThread);
    EXPECT_FALSE(main->offMainLoop);
    const JavaObjectPtr ad = std::get<JavaObjectPtr>(raw->ArgsOf("onRewardVideoAdLoaded")[0]);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(runtime->ToString(ad).rfind("MMRewardVideoAd{slot=rv-1", 0), 0u) << runtime->ToString(ad);
}

// Twenty loads at half fill on a runtime with the given seed: "+" for a fill, "-" for none.
std::string FillPattern(std::uint32_t seed) {
    // A new runtime per call starts the random sequence afresh from the seed. It is not attached
    // to the world, so it moves only by the Step calls below.
    auto rt = std::make_shared<SimJavaRuntime>(seed);
    RegisterMediationSdk(*rt);
    auto heard = std::make_shared<Heard>();
    // Captures `heard` strongly, unlike the fixture's listeners. That makes no cycle here, as the
    // arguments, which could hold SDK objects, are not stored.
    auto listener = rt->NewProxy("L", [heard](const std::string& method, const JavaArgs&) -> JavaValue {
                          std::lock_guard lock(heard->mutex);
                          heard->calls.push_back(method);
                          return JavaNull{};
                      }).object();
    JavaObjectPtr activity = rt->currentActivity();
    rt->CallStatic("com.xiaomi.ad.mediation.mimonew.MiMoNewSdk", "init",
                   {activity, std::string("1"), std::string("a"), JavaValue{JavaNull{}}, listener});
    // Lets init answer before the first load is made. The step has to be longer than the ad
    // latency, as does the one after the loop.
    rt->Step(2);
    for (int i = 0; i < 20; ++i) {
        JavaObjectPtr loader = rt->NewObject(kInsertLoader, {activity, std::string("ins")}).object();
        JavaObjectPtr config = rt->NewObject("com.xiaomi.ad.mediation.MMAdConfig", {}).object();
        rt->Call(config, "setInsertActivity", {activity});
        rt->Call(loader, "onCreate", {});
        rt->Call(loader, "load", {config, listener});
    }
    rt->Step(2);
    std::string pattern;
    for (const auto& call : heard->Calls()) {
        // The listener also heard init's answer, so only the two load results are turned into
        // marks.
        if (call == "onInsertAdLoaded") pattern += "+";
        if (call == "onInsertAdLoadError") pattern += "-";
    }
    return pattern;
}

TEST_F(SimMediationLoadTest, FillFollowsTheSeededChance) {
    SimSdkSettings::Current().adFill = 0.5;
    const std::string first = FillPattern(99);
    // Twenty marks for twenty loads: none went unanswered.
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(FillPattern(99), first);
    // Both marks must occur, or a fill that ignored the chance could pass as repeatable.
    EXPECT_NE(first.find('+'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
    SimSdkSettings::Current().adFill = 0.0;
    EXPECT_EQ(FillPattern(99), std::string(20, '-'));
}

TEST_F(SimMediationLoadTest, RequestsOutOfOrderAreRefusedWithAnError) {
    struct Case {
        const char* name;
        bool init;
        bool create;
        const char* loader;
        const char* sid;
        std::vector<const char*> setters;
        const char* expected;
    };
    // Each row leaves out or spoils one step and does the others properly, so the error can be
    // traced to that step. `expected` is matched as a part of the error's text.
    const Case cases[] = {
        {"before init", false, true, kRewardLoader, "rv", {"setRewardVideoActivity"}, "errorCode=-100"},
        {"without onCreate",
         true,
         false,
         kRewardLoader,
         "rv",
         {"setRewardVideoActivity"},
         "onCreate was not called"},
        {"empty slot", true, true, kRewardLoader, "", {"setRewardVideoActivity"}, "empty slot id"},
        {"no activity", true, true, kInsertLoader, "ins", {}, "no insert activity"},
        {"no container", true, true, kBannerLoader, "ban", {"setBannerActivity"}, "no banner container"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh runtime, an init done for one row would carry over to the next.
        NewRuntime();
        if (c.init) InitMediation();
        auto heard = std::make_shared<Heard>();
        JavaObjectPtr loader = runtime->NewObject(c.loader, {Activity(), std::string(c.sid)}).object();
        ASSERT_TRUE(loader);
        if (c.create) runtime->Call(loader, "onCreate", {});
        JavaObjectPtr config = runtime->NewObject("com.xiaomi.ad.mediation.MMAdConfig", {}).object();
        for (const char* setter : c.setters) runtime->Call(config, setter, {Activity()});
        runtime->Call(loader, "load", {config, RawListener("L", heard)});
        Frames(FramesFor(1.0) + 1);
        // Exactly one answer, which also makes the args[0] access below valid.
        ASSERT_EQ(heard->Calls().size(), 1u);
        // The method name varies with the kind of ad, as in onInsertAdLoadError, so just the
        // common part is looked for.
        EXPECT_NE(heard->Calls()[0].find("LoadError"), std::string::npos) << heard->Calls()[0];
        const std::string error = JavaValueText(heard->args[0][0]);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(SimMediationLoadTest, BadArgumentsAreErrorsNotCrashes) {
    // In turn: the activity missing, the activity null, and one integer where the fixture passes
    // two booleans.
    EXPECT_FALSE(runtime->NewObject(kRewardLoader, {std::string("rv")}));
    EXPECT_FALSE(runtime->NewObject(kRewardLoader, {JavaValue{JavaNull{}}, std::string("rv")}));
    EXPECT_FALSE(runtime->NewObject("com.xiaomi.ad.mediation.mimonew.MIMOAdSdkConfig", {std::int32_t{1}}));
    EXPECT_FALSE(runtime->CallStatic("com.xiaomi.ad.mediation.mimonew.MiMoNewSdk", "init", {}));
    JavaObjectPtr loader = runtime->NewObject(kRewardLoader, {Activity(), std::string("rv")}).object();
    // With a null listener there is nobody to call back, so the failure has to show in the call's
    // own result.
    EXPECT_FALSE(runtime->Call(loader, "load", {JavaValue{JavaNull{}}, JavaValue{JavaNull{}}}));
}

TEST_F(SimMediationLoadTest, InitFailsWithoutAnAppId) {
    auto heard = std::make_shared<Heard>();
    runtime->CallStatic("com.xiaomi.ad.mediation.mimonew.MiMoNewSdk", "init",
                        {Activity(), std::string(""), std::string("Otoclinic"), JavaValue{JavaNull{}},
                         RawListener("L", heard)});
    Frames(FramesFor(1.0) + 1);
    // The full list is compared, so an onSuccess beside the failure would be noticed too.
    EXPECT_EQ(heard->Calls(), std::vector<std::string>{"onFailed"});
}

}  // namespace
}  // namespace oto::simsdk::test
