#pragma once
// What the level-finished screen puts on its plate for one combination of the level: the
// dirt objects' resource names (what the player removed, or the used tool that carried it), their
// scale and the range of their random yaw. Combinations that leave nothing to show give an
// empty list.
#include <string>
#include <vector>

struct GameFinshedDirt {
    // What the finished level left behind, as the game manager and the tools recorded it.
    struct Level {
        // Selected skin of the combination.
        int skin = 1;
        // The spoon's wax lumps, by model name ("solid_new_007").
        std::vector<std::string> spoonObstacles;
        int hairColor = 1;
        std::vector<int> thornColors;
        // Wet wax variant 1 to 3.
        int wetType = 1;
    };

    std::vector<std::string> prefabs;
    float scale = 1.0f;
    // Yaw drawn from [-yawRange, yawRange] degrees.
    float yawRange = 20.0f;

    static GameFinshedDirt For(const std::string& pComb, const Level& pLevel);
};
