// The coin burst from a reward screen to the coin bar.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "src/hud/ComFlyIconTool.h"
#include "tests/src/hud/HudFixture.h"

namespace {

class ComFlyIconToolTest : public HudFixture {};

// The count passed in does not set the size of the burst; 1 and 100 both have to give 13 to 15
// coins. The size is random, so twelve seeds with two bursts each are tried.
TEST_F(ComFlyIconToolTest, BurstOfThirteenToFifteenWhateverTheCount) {
    oto::GameObject* dialogs = MakeDialogManager();
    ASSERT_NE(dialogs, nullptr);
    oto::Transform* screen = dialogs->transform()->Find("Screen");
    const oto::Vector3 start{500, 600, 0};
    const oto::Vector3 end{700, 1300, 0};
    std::set<std::size_t> sizes;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        oto::Random::InitState(seed);
        for (int count : {1, 100}) {
            const std::vector<ComFlyIconTool*> coins =
                ComFlyIconTool::FlyIcon(ComFlyIconTool::Gold, count, start, end, 0.25f, 0.65f);
            ASSERT_GE(coins.size(), 13u);
            ASSERT_LE(coins.size(), 15u);
            sizes.insert(coins.size());
            for (std::size_t i = 0; i < coins.size(); ++i) {
                const ComFlyIconTool* coin = coins[i];
                EXPECT_EQ(coin->transform()->parent(), screen);
                // Each coin leaves 0.075 s after the one before it, on top of the start delay: the
                // third one, i = 2, waits 0.15 + 0.25 = 0.4 s.
                EXPECT_FLOAT_EQ(coin->MoveDelayTime, static_cast<float>(i) * 0.075f + 0.25f);
                EXPECT_FLOAT_EQ(coin->MoveTime, 0.65f);
                // Scattered within 100 units of the start, which is (100, -100) local under the layer.
                const oto::Vector3 p = coin->transform()->localPosition();
                EXPECT_LE(std::abs(p.x - 100), 100.0f);
                EXPECT_LE(std::abs(p.y + 100), 100.0f);
                EXPECT_EQ(coin->EndPos, end);
            }
            // Clears the burst and runs a frame, so that no coins pile up under the layer from one
            // burst to the next.
            for (ComFlyIconTool* coin : coins) oto::Destroy(coin->gameObject());
            Step();
        }
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{13, 14, 15})) << "every size of burst turns up";
}

TEST_F(ComFlyIconToolTest, CoinsArriveOneAfterAnotherAndAreGone) {
    oto::GameObject* dialogs = MakeDialogManager();
    ASSERT_NE(dialogs, nullptr);
    const oto::Vector3 end{700, 1300, 0};
    const std::vector<ComFlyIconTool*> coins =
        ComFlyIconTool::FlyIcon("ico_gold", 5, {500, 600, 0}, end, 0, 0.5f);
    ASSERT_FALSE(coins.empty());
    std::vector<oto::Handle<oto::GameObject>> handles;
    // The coins destroy themselves on landing, which would leave the plain pointers dangling. A
    // handle turns false instead and can still be asked afterwards.
    for (ComFlyIconTool* c : coins) handles.emplace_back(c->gameObject());
    // After 0.55 s only the first coin has landed.
    Step(33);
    EXPECT_FALSE(handles.front());
    EXPECT_TRUE(handles.back());
    // The last one leaves (n - 1) * 0.075 s later and flies 0.5 s.
    Step(static_cast<int>(std::ceil(((static_cast<float>(coins.size()) - 1) * 0.075f + 0.1f) * 60)));
    // With 13 coins the second wait is 12 * 0.075 + 0.1 = 1 s, so 1.55 s have passed in all, and
    // the last coin landed at 0.9 + 0.5 = 1.4 s.
    for (const auto& h : handles) EXPECT_FALSE(h);
}

}  // namespace
