// The tool names are part of the tables, resource paths and keys: each must round-trip.
#include "src/tools/ToolType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// Checks that the listed tools have distinct, non-empty names, and that a tool's name and number
// both lead back to it. Selected numbers are then pinned one by one, and inputs outside the tables
// must be refused.
TEST(ToolType, NamesAndSpacedValuesRoundTrip) {
    EXPECT_EQ(AllToolTypes().size(), 21u);
    std::set<std::string_view> names;
    for (ToolType tool : AllToolTypes()) {
        const std::string_view name = ToolTypeName(tool);
        ASSERT_FALSE(name.empty());
        names.insert(name);
        EXPECT_EQ(ToolTypeFromName(name), tool);
        EXPECT_EQ(ToolTypeFromValue(static_cast<std::int32_t>(tool)), tool);
    }
    // The set drops repeats, so 21 entries mean that no two tools share a name.
    EXPECT_EQ(names.size(), 21u);

    const std::pair<ToolType, int> values[] = {
        {ToolType::Spoon, 0},
        {ToolType::Swab, 5},
        {ToolType::FeatherOut, 26},
        {ToolType::BubbleWipe, 32},
        {ToolType::SwellingWipeOut, 51},
        {ToolType::EraseHurtIn, 61},
        {ToolType::LaserOutEar, 90},
        {ToolType::ClipThron, 100},
        {ToolType::NeedleInEar, 110},
        {ToolType::Null, 999999},
    };
    for (const auto& [tool, value] : values) EXPECT_EQ(static_cast<int>(tool), value);

    EXPECT_EQ(ToolTypeName(ToolType::Null), "Null");
    EXPECT_EQ(ToolTypeFromName("Null"), ToolType::Null);
    for (const char* bad : {"spoon", "Spoon ", "", "5", "Clip,Swab"})
        EXPECT_EQ(ToolTypeFromName(bad), std::nullopt) << bad;
    // 7 lies in a gap of the numbering: the lookup gives nullopt, and a value cast from it has an
    // empty name.
    EXPECT_EQ(ToolTypeFromValue(7), std::nullopt);
    EXPECT_EQ(ToolTypeName(static_cast<ToolType>(7)), "");
}

}  // namespace
