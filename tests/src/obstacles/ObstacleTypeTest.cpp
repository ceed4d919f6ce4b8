// Obstacle kinds by name and by stored number: the names are spelled in resource paths, so a
// template field may name a kind and "Obstacle_{name}_001" must find the art.
#include "src/obstacles/ObstacleType.h"

#include <gtest/gtest.h>

#include <set>

#include "src/obstacles/GameObstacleHandler.h"

namespace {

TEST(ObstacleTypeTest, EveryKindRoundTripsByNameAndNumber) {
    std::set<std::string_view> names;
    for (ObstacleType t : AllObstacleTypes()) {
        const std::string_view name = ObstacleTypeName(t);
        ASSERT_FALSE(name.empty()) << static_cast<int>(t);
        names.insert(name);
        EXPECT_EQ(ObstacleTypeFromName(name), t) << name;
        EXPECT_EQ(ObstacleTypeFromValue(static_cast<std::int32_t>(t)), t) << name;
    }
    // The set drops repeats, so equal sizes prove that no two kinds share a name. Without this, a
    // shared name could resolve to the wrong kind.
    EXPECT_EQ(names.size(), AllObstacleTypes().size());
}

// The index is padded with zeros to three digits: 1 gives "001" and 12 gives "012". The kind's
// name goes into the path letter for letter.
TEST(ObstacleTypeTest, ResourceNamesKeepTheGamesSpelling) {
    struct Case {
        ObstacleType type;
        int index;
        const char* path;
    };
    const Case cases[] = {
        {ObstacleType::Bug, 1, "Obstacle_Bug_001"},
        {ObstacleType::LaserOurEar, 12, "Obstacle_LaserOurEar_012"},
        {ObstacleType::Throns, 3, "Obstacle_Throns_003"},
        {ObstacleType::SwellingOut, 2, "Obstacle_SwellingOut_002"},
        {ObstacleType::PimpleInEar, 1, "Obstacle_PimpleInEar_001"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameObstacleHandler::ResourcePath(c.type, c.index), c.path);
}

TEST(ObstacleTypeTest, UnknownNamesAndNumbersGiveNothing) {
    // Lookup is exact: it neither ignores case nor trims, and the usual spelling "Thorns" is
    // refused because the kind is named Throns.
    for (const char* name : {"", "bug", "LaserOutEar", "Thorns", "Solid "}) {
        EXPECT_FALSE(ObstacleTypeFromName(name).has_value()) << name;
    }
    // Small numbers such as 1 and 33 belong to no kind, so a stored number has to be looked up and
    // not simply cast.
    for (int value : {-1, 1, 33, 101, 999999})
        EXPECT_FALSE(ObstacleTypeFromValue(value).has_value()) << value;
    EXPECT_EQ(ProcessStausFromName("Completed"), ProcessStaus::Completed);
    EXPECT_FALSE(ProcessStausFromName("Complete").has_value());
}

}  // namespace
