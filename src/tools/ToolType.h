#pragma once
// The tools of the game. The values are spaced and stored as numbers; the names are spelled in
// the designers' tables, in resource paths and in persistent keys, so both are part of the data.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class ToolType : std::int32_t {
    Null = 999999,
    Spoon = 0,
    Swab = 5,
    Scissors = 10,
    Clip = 15,
    NeedlePimple = 20,
    FeatherIn = 25,
    FeatherOut = 26,
    Sprayer = 30,
    BubbleCreate = 31,
    BubbleWipe = 32,
    BugClip = 40,
    SwellingWipeIn = 50,
    SwellingWipeOut = 51,
    EraseDirtyIn = 60,
    EraseHurtIn = 61,
    EraseScarOut = 70,
    EraseSwellingOut = 71,
    LaserInEar = 80,
    LaserOutEar = 90,
    ClipThron = 100,
    NeedleInEar = 110,
};

// The 21 real tools in value order (Null is not among them).
[[nodiscard]] std::span<const ToolType> AllToolTypes();

// The enumerator's name ("Spoon", "Null"); empty for a value that names no tool.
[[nodiscard]] std::string_view ToolTypeName(ToolType pType);

// The tool whose enumerator name is exactly pName (case-sensitive); "Null" gives Null.
// Anything else gives nothing.
[[nodiscard]] std::optional<ToolType> ToolTypeFromName(std::string_view pName);

// The tool with this stored number, or nothing.
[[nodiscard]] std::optional<ToolType> ToolTypeFromValue(std::int32_t pValue);

// The seven tools that work on the outer ear; every other tool works inside the ear canal.
[[nodiscard]] bool IsOuterEarTool(ToolType pType);
