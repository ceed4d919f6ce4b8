// The simulated native-ad SDK: a load gives a data item with its texts; the app's reports
// (drawn, tapped, closed) reach the registered listener later, exposure once; a destroyed
// loader drops its load and turns later reports into errors.
#include "engine/simsdk/SimNativeAdSdk.h"

#include "tests/engine/simsdk/SimAdSdkFixture.h"

namespace oto::simsdk::test {
namespace {

using Calls = std::vector<std::string>;

// Follows a native ad from its loader to the data item and back through the app's own reports. Two
// listeners are involved: the one given to the loader's constructor hears load results and errors,
// and the one set on the data item hears what became of the reports. Both are called only while
// frames are stepped, so the tests report first, step, then compare. The Heard passed to
// NewNativeAd must be kept by the test, since its listener refers to it weakly.
class SimNativeAdTest : public SimAdSdkFixture {
  protected:
    JavaObjectPtr NewNativeAd(const std::string& sid, const std::shared_ptr<Heard>& heard) {
        JavaResult made = runtime->NewObject(kHeytapNativeAd, {Activity(), sid, RawListener("N", heard)});
        EXPECT_TRUE(made) << made.error;
        return made.object();
    }
};

TEST_F(SimNativeAdTest, LoadsADataItemWhoseReportsReachItsListener) {
    auto loadHeard = std::make_shared<Heard>();
    JavaObjectPtr loader = NewNativeAd("feed-1", loadHeard);
    runtime->Call(loader, "loadAd", {});
    Frames(FramesFor(SimSdkSettings::Current().adLatency) + 1);
    ASSERT_EQ(loadHeard->Calls(), Calls{"onAdSuccess"});
    // The answer's argument is a list even for a single ad, so the item is taken from index 0.
    JavaObjectPtr list = std::get<JavaObjectPtr>(loadHeard->args[0][0]);
    EXPECT_EQ(runtime->Call(list, "size", {}).integer(), 1);
    JavaObjectPtr data = runtime->Call(list, "get", {std::int32_t{0}}).object();
    EXPECT_FALSE(runtime->Call(data, "getTitle", {}).text().empty());
    EXPECT_FALSE(runtime->Call(data, "getDesc", {}).text().empty());

    auto heard = std::make_shared<Heard>();
    // A main-loop listener this time, so the same reports also test the thread they arrive on.
    runtime->Call(data, "setInteractionListener", {MainListener(kHeytapINativeAdData, heard)});
    runtime->Call(data, "onExposured", {JavaValue{JavaNull{}}});
    runtime->Call(data, "onExposured", {JavaValue{JavaNull{}}});
    runtime->Call(data, "onClick", {JavaValue{JavaNull{}}});
    runtime->Call(data, "onClose", {});
    EXPECT_TRUE(heard->Calls().empty()) << "later, not inside the app's report";
    Frames(2);
    // Four reports give three calls: the repeated exposure is swallowed and the others keep their
    // order.
    EXPECT_EQ(heard->Calls(), (Calls{"onAdShow", "onAdClick", "onAdClosed"}));
    EXPECT_FALSE(heard->offMainLoop);

    // Destroying the loader also affects the item it delivered. The click below is answered with
    // onAdError on the load listener, and the item's listener stays at three calls.
    runtime->Call(loader, "destroyAd", {});
    runtime->Call(data, "onClick", {JavaValue{JavaNull{}}});
    Frames(2);
    EXPECT_EQ(heard->Calls().size(), 3u);
    EXPECT_EQ(loadHeard->Calls(), (Calls{"onAdSuccess", "onAdError"}));
}

TEST_F(SimNativeAdTest, NoFillAndDestroyedLoads) {
    SimSdkSettings::Current().adFill = 0;
    auto heard = std::make_shared<Heard>();
    runtime->Call(NewNativeAd("feed-1", heard), "loadAd", {});
    Frames(FramesFor(SimSdkSettings::Current().adLatency) + 1);
    ASSERT_EQ(heard->Calls(), Calls{"onAdFailed"});
    JavaObjectPtr error = std::get<JavaObjectPtr>(heard->args[0][0]);
    EXPECT_EQ(runtime->Call(error, "getCode", {}).integer(), -300);

    // Full fill, so that the silence below can come only from the destroy.
    SimSdkSettings::Current().adFill = 1;
    auto dropped = std::make_shared<Heard>();
    JavaObjectPtr loader = NewNativeAd("feed-1", dropped);
    runtime->Call(loader, "loadAd", {});
    // No frame has passed since loadAd, so the answer is still pending when the loader goes.
    runtime->Call(loader, "destroyAd", {});
    // Runs five frames past the latency, so that an answer which was merely late would be caught.
    Frames(FramesFor(SimSdkSettings::Current().adLatency) + 5);
    EXPECT_TRUE(dropped->Calls().empty());
}

}  // namespace
}  // namespace oto::simsdk::test
