#pragma once
// The kinds of obstacle a tool removes, an obstacle's progress and a bug's crawl state. The
// values are spaced and compared as numbers; the obstacle kinds' names are spelled in resource
// paths ("Obstacle_Bug_001"), so both are part of the data.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/assets/FieldReader.h"

enum class ObstacleType : std::int32_t {
    Solid = 0,
    SwabObs = 5,
    Hair = 10,
    Skin = 15,
    Pimple = 20,
    Crumb = 25,
    WaterObs = 30,
    BubbleCreate = 31,
    BubbleDirty = 32,
    Bug = 40,
    SwellingIn = 50,
    SwellingOut = 51,
    EraseDirty = 60,
    EraseHurt = 61,
    EraseScar = 70,
    EraseSwelling = 71,
    LaserInEar = 80,
    LaserOurEar = 90,
    Throns = 100,
    PimpleInEar = 110,
};

// An obstacle's progress; families use the steps between for their own stages.
enum class ProcessStaus : std::int32_t {
    Start = 0,
    Moved = 1,
    Step1 = 50,
    Step2 = 51,
    Step3 = 52,
    Completed = 100,
};

enum class BugMoveStatus : std::int32_t { Idle = 0, MoveLeft = 1, MoveRight = 2 };

// The 20 kinds in value order.
[[nodiscard]] std::span<const ObstacleType> AllObstacleTypes();
// The enumerator's name ("Solid", "LaserOurEar"); empty for a value that names no kind.
[[nodiscard]] std::string_view ObstacleTypeName(ObstacleType pType);
// The kind whose enumerator name is exactly pName (case-sensitive), or nothing.
[[nodiscard]] std::optional<ObstacleType> ObstacleTypeFromName(std::string_view pName);
// The kind with this stored number, or nothing.
[[nodiscard]] std::optional<ObstacleType> ObstacleTypeFromValue(std::int32_t pValue);

[[nodiscard]] std::string_view ProcessStausName(ProcessStaus pStatus);
[[nodiscard]] std::optional<ProcessStaus> ProcessStausFromName(std::string_view pName);

// Templates may write these fields by name ("SelfType": "Bug") as well as by number.
template <>
struct oto::EnumNames<ObstacleType> {
    static std::optional<ObstacleType> FromName(std::string_view name) { return ObstacleTypeFromName(name); }
};
template <>
struct oto::EnumNames<ProcessStaus> {
    static std::optional<ProcessStaus> FromName(std::string_view name) { return ProcessStausFromName(name); }
};
template <>
struct oto::EnumNames<BugMoveStatus> {
    static std::optional<BugMoveStatus> FromName(std::string_view name);
};
