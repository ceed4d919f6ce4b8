#pragma once
// The text of the two record files, without any file or store behind it: the level rewards
// ({"1":10,"2":12}) and the unlocked decoration models (an array of model objects with their
// keys in a fixed order). Both are compact JSON. Reading never throws.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/ModelGld.h"

class RecordCodec {
  public:
    enum class Status {
        Good,
        // Read, but some entries were dropped or fields defaulted (see Problem).
        Damaged,
        // Not a record at all: nothing was read.
        Invalid,
    };
    struct Check {
        Status Result = Status::Good;
        // The first problem found.
        std::string Problem;
    };

    using LevelRewards = std::map<int, int>;

    // An object from level number (decimal text) to coin reward (integer). Entries of any other
    // shape are dropped.
    static Check ParseLevelRewards(std::string_view pText, LevelRewards& pOut);
    // Levels in ascending order.
    [[nodiscard]] static std::string WriteLevelRewards(const LevelRewards& pRewards);

    // An array of model objects. Missing keys take their defaults; a key of the wrong type
    // takes its default and marks the record damaged; an element that is not an object, or that
    // has no resource name ("ModelPrefab"), is dropped and marks the record damaged.
    static Check ParseModels(std::string_view pText, std::vector<ModelGld>& pOut);
    // Keys in the order IsSelect, Id, ModelPrefab, Group, Order, RvLock, Price, Category.
    [[nodiscard]] static std::string WriteModels(const std::vector<ModelGld>& pModels);
};
