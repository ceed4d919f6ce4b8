#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/core/Debug.h"

namespace oto {
namespace {

// A number too large for a float field would turn into infinity (a tuning value of 1e39 made an
// infinitely fast tool): it is refused like a value of the wrong kind, and the field keeps its
// default. Numbers at the very edge of the range are still taken as they are.
TEST(FieldReaderRangeTest, NumbersBeyondAFloatKeepTheDefaultAndAreLogged) {
    const nlohmann::json doc = nlohmann::json::parse(R"({
        "tooBig": 1e39, "tooSmall": -1e39, "edge": 3.4028234e38, "wide": 1e300,
        "vector": [1, 1e39, 2], "named": {"x": 0, "y": -1e39}, "colour": [1, 1, 1e40, 1]
    })");
    float tooBig = 1.5f;
    float tooSmall = 2.5f;
    float edge = 0.0f;
    double wide = 0.0;
    Vector3 vector{7, 8, 9};
    Vector2 named{4, 5};
    Color colour{0.25f, 0.5f, 0.75f, 1.0f};
    LogCapture log;
    FieldReader reader(doc, nullptr, "Tuning");
    reader("tooBig", tooBig)("tooSmall", tooSmall)("edge", edge)("wide", wide)("vector", vector)("named", named)(
        "colour", colour);

    EXPECT_EQ(tooBig, 1.5f);
    EXPECT_EQ(tooSmall, 2.5f);
    EXPECT_EQ(edge, std::numeric_limits<float>::max());
    EXPECT_EQ(wide, 1e300) << "a double field takes what a double holds";
    EXPECT_EQ(vector.x, 7.0f);
    EXPECT_EQ(vector.y, 8.0f);
    EXPECT_EQ(named.y, 5.0f);
    EXPECT_EQ(colour.b, 0.75f);
    EXPECT_TRUE(log.Contains("Tuning: field tooBig should be a number within a float's range"));
    EXPECT_TRUE(log.Contains("Tuning: field tooSmall should be"));
    EXPECT_TRUE(log.Contains("Tuning: field vector should be [x, y, z]"));
    EXPECT_FALSE(log.Contains("field edge"));
}

}  // namespace
}  // namespace oto
