#pragma once
// One level of the level table: its day, the tool combinations it plays (in the order of the
// table's combination columns, each with its tools), what it pays and what it unlocks.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/tools/ToolType.h"

class LevelGld {
  public:
    using ToolList = std::vector<ToolType>;
    using CombList = std::vector<std::pair<std::string, ToolList>>;

    explicit LevelGld(int pLevel) : Level(pLevel) {}

    int Level;
    int Group = 1;
    CombList AllTools;
    int GoldReward = 10;
    // The reward range cell; carried along, no rule reads it.
    int GoldRandomMin = 0;
    int GoldRandomMax = 0;
    std::string UnlockCombo;

    [[nodiscard]] int GetRandomGold() const { return GoldReward; }
    // The tools of combination pComb in this level, or null when the level does not play it.
    [[nodiscard]] const ToolList* FindComb(std::string_view pComb) const;
};
