/*
 * Translates obstacle kinds, progress steps and bug crawl states between enum values and the names
 * used in data. Kinds and steps go through constant tables scanned by a shared pair of templates,
 * one matching on value and the other on name, while crawl states are compared directly. The list
 * of kinds is built from the name table at compile time, so a new kind needs a row there before it
 * can be listed, named or accepted from data.
 */
#include "src/obstacles/ObstacleType.h"

#include <array>
#include <cstddef>

namespace {

struct ObstacleName {
    ObstacleType value;
    std::string_view name;
};

// Row order is the order AllObstacleTypes returns. The size must equal the number of rows: a
// larger one still compiles, but leaves a last row with value 0 and an empty name, which lists
// Solid twice and makes an empty name resolve to Solid.
constexpr std::array<ObstacleName, 20> kNames = {{
    {ObstacleType::Solid, "Solid"},
    {ObstacleType::SwabObs, "SwabObs"},
    {ObstacleType::Hair, "Hair"},
    {ObstacleType::Skin, "Skin"},
    {ObstacleType::Pimple, "Pimple"},
    {ObstacleType::Crumb, "Crumb"},
    {ObstacleType::WaterObs, "WaterObs"},
    {ObstacleType::BubbleCreate, "BubbleCreate"},
    {ObstacleType::BubbleDirty, "BubbleDirty"},
    {ObstacleType::Bug, "Bug"},
    {ObstacleType::SwellingIn, "SwellingIn"},
    {ObstacleType::SwellingOut, "SwellingOut"},
    {ObstacleType::EraseDirty, "EraseDirty"},
    {ObstacleType::EraseHurt, "EraseHurt"},
    {ObstacleType::EraseScar, "EraseScar"},
    {ObstacleType::EraseSwelling, "EraseSwelling"},
    {ObstacleType::LaserInEar, "LaserInEar"},
    {ObstacleType::LaserOurEar, "LaserOurEar"},
    {ObstacleType::Throns, "Throns"},
    {ObstacleType::PimpleInEar, "PimpleInEar"},
}};

constexpr std::array<ObstacleType, 20> kTypes = [] {
    std::array<ObstacleType, 20> types{};
    for (std::size_t i = 0; i < types.size(); ++i) types[i] = kNames[i].value;
    return types;
}();

struct StatusName {
    ProcessStaus value;
    std::string_view name;
};

constexpr std::array<StatusName, 6> kStatusNames = {{
    {ProcessStaus::Start, "Start"},
    {ProcessStaus::Moved, "Moved"},
    {ProcessStaus::Step1, "Step1"},
    {ProcessStaus::Step2, "Step2"},
    {ProcessStaus::Step3, "Step3"},
    {ProcessStaus::Completed, "Completed"},
}};

// Name and value look-ups over one of the tables above.
template <class Table>
auto NameOf(const Table& table, decltype(table[0].value) value) -> std::string_view {
    for (const auto& entry : table) {
        if (entry.value == value) return entry.name;
    }
    // An empty result means no match, and ObstacleTypeFromValue relies on that, so no row may
    // carry an empty name.
    return {};
}
template <class Table>
auto ValueOf(const Table& table, std::string_view name) -> std::optional<decltype(table[0].value)> {
    for (const auto& entry : table) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace

std::span<const ObstacleType> AllObstacleTypes() {
    return kTypes;
}

std::string_view ObstacleTypeName(ObstacleType pType) {
    return NameOf(kNames, pType);
}

std::optional<ObstacleType> ObstacleTypeFromName(std::string_view pName) {
    return ValueOf(kNames, pName);
}

std::optional<ObstacleType> ObstacleTypeFromValue(std::int32_t pValue) {
    // The enum's fixed underlying type makes this cast defined for any number; the table then
    // decides. 40 finds Bug, while 33 finds no row and gives nothing.
    const auto type = static_cast<ObstacleType>(pValue);
    if (NameOf(kNames, type).empty()) return std::nullopt;
    return type;
}

std::string_view ProcessStausName(ProcessStaus pStatus) {
    return NameOf(kStatusNames, pStatus);
}

std::optional<ProcessStaus> ProcessStausFromName(std::string_view pName) {
    return ValueOf(kStatusNames, pName);
}

std::optional<BugMoveStatus> oto::EnumNames<BugMoveStatus>::FromName(std::string_view name) {
    if (name == "Idle") return BugMoveStatus::Idle;
    if (name == "MoveLeft") return BugMoveStatus::MoveLeft;
    if (name == "MoveRight") return BugMoveStatus::MoveRight;
    return std::nullopt;
}
