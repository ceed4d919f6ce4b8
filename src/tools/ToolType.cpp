/*
 * Translates tools between enumerator, name and stored number by scanning one constant table, so
 * the three lookups cannot disagree. The list of real tools is copied from the same table at
 * compile time, which makes the row order matter. Unknown input gives an empty name or no value,
 * not a default tool. The outer-ear test is a separate switch that has to be kept in step by hand.
 */
#include "src/tools/ToolType.h"

#include <array>
#include <cstddef>

namespace {

struct ToolName {
    ToolType type;
    std::string_view name;
};

// Null must stay the last row. A new tool goes above it in value order, and both array sizes grow
// by one.
constexpr std::array<ToolName, 22> kNames = {{
    {ToolType::Spoon, "Spoon"},
    {ToolType::Swab, "Swab"},
    {ToolType::Scissors, "Scissors"},
    {ToolType::Clip, "Clip"},
    {ToolType::NeedlePimple, "NeedlePimple"},
    {ToolType::FeatherIn, "FeatherIn"},
    {ToolType::FeatherOut, "FeatherOut"},
    {ToolType::Sprayer, "Sprayer"},
    {ToolType::BubbleCreate, "BubbleCreate"},
    {ToolType::BubbleWipe, "BubbleWipe"},
    {ToolType::BugClip, "BugClip"},
    {ToolType::SwellingWipeIn, "SwellingWipeIn"},
    {ToolType::SwellingWipeOut, "SwellingWipeOut"},
    {ToolType::EraseDirtyIn, "EraseDirtyIn"},
    {ToolType::EraseHurtIn, "EraseHurtIn"},
    {ToolType::EraseScarOut, "EraseScarOut"},
    {ToolType::EraseSwellingOut, "EraseSwellingOut"},
    {ToolType::LaserInEar, "LaserInEar"},
    {ToolType::LaserOutEar, "LaserOutEar"},
    {ToolType::ClipThron, "ClipThron"},
    {ToolType::NeedleInEar, "NeedleInEar"},
    {ToolType::Null, "Null"},
}};

constexpr std::array<ToolType, 21> kTools = [] {
    std::array<ToolType, 21> tools{};
    // Copies rows 0 to 20, ending at NeedleInEar; row 21, Null, is left out.
    for (std::size_t i = 0; i < tools.size(); ++i) {
        tools[i] = kNames[i].type;
    }
    return tools;
}();

}  // namespace

std::span<const ToolType> AllToolTypes() {
    return kTools;
}

std::string_view ToolTypeName(ToolType pType) {
    for (const auto& entry : kNames) {
        if (entry.type == pType) {
            return entry.name;
        }
    }
    return {};
}

std::optional<ToolType> ToolTypeFromName(std::string_view pName) {
    for (const auto& entry : kNames) {
        if (entry.name == pName) {
            return entry.type;
        }
    }
    return std::nullopt;
}

std::optional<ToolType> ToolTypeFromValue(std::int32_t pValue) {
    // The values have gaps, so a number is matched rather than cast: 5 gives Swab, 6 gives
    // nothing.
    for (const auto& entry : kNames) {
        if (static_cast<std::int32_t>(entry.type) == pValue) {
            return entry.type;
        }
    }
    return std::nullopt;
}

bool IsOuterEarTool(ToolType pType) {
    switch (pType) {
        case ToolType::NeedlePimple:
        case ToolType::FeatherOut:
        case ToolType::SwellingWipeOut:
        case ToolType::EraseScarOut:
        case ToolType::EraseSwellingOut:
        case ToolType::LaserOutEar:
        case ToolType::ClipThron:
            return true;
        // Null and any tool not listed above count as not being outer-ear tools.
        default:
            return false;
    }
}
