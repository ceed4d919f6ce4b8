/*
 * Answers questions about condition modes from one table, kRules: the name lookup scans it by
 * string, while the fit and hold checks find their row through RuleOf. A mode without a row has no
 * name, fits no parameter type and never holds.
 */
#include "engine/render/AnimatorConditions.h"

namespace oto {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorControllerParameterType;

// Float is enumerator 0 and Int is 1, so kNumbers is 1 | 2 = 3; Bool and Trigger make kFlags 4 | 8
// = 12.
constexpr unsigned TypeBit(Type type) {
    return 1u << static_cast<unsigned>(type);
}

constexpr unsigned kFlags = TypeBit(Type::Bool) | TypeBit(Type::Trigger);
constexpr unsigned kNumbers = TypeBit(Type::Int) | TypeBit(Type::Float);

struct ModeRule {
    Mode mode;
    std::string_view name;
    unsigned types;  // the parameter types it tests, as TypeBit
    // Each rule ignores the arguments it has no use for, so callers can pass all three.
    bool (*holds)(bool flag, float value, float threshold);
};

constexpr ModeRule kRules[] = {
    {Mode::If, "If", kFlags, [](bool flag, float, float) { return flag; }},
    {Mode::IfNot, "IfNot", kFlags, [](bool flag, float, float) { return !flag; }},
    {Mode::Greater, "Greater", kNumbers, [](bool, float value, float threshold) { return value > threshold; }},
    {Mode::Less, "Less", kNumbers, [](bool, float value, float threshold) { return value < threshold; }},
    {Mode::Equals, "Equals", TypeBit(Type::Int),
     [](bool, float value, float threshold) { return value == threshold; }},
    {Mode::NotEqual, "NotEqual", TypeBit(Type::Int),
     [](bool, float value, float threshold) { return value != threshold; }},
};

const ModeRule* RuleOf(Mode mode) {
    for (const ModeRule& rule : kRules) {
        if (rule.mode == mode) return &rule;
    }
    return nullptr;
}

}  // namespace

std::optional<AnimatorConditionMode> AnimatorConditionModeFromName(std::string_view name) {
    for (const ModeRule& rule : kRules) {
        if (rule.name == name) return rule.mode;
    }
    return std::nullopt;
}

bool AnimatorConditionFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    const ModeRule* rule = RuleOf(mode);
    return rule != nullptr && (rule->types & TypeBit(type)) != 0;
}

// The parameter's type is not checked here, so a mode that does not fit would test the wrong
// argument; call AnimatorConditionFits first.
bool AnimatorConditionHolds(AnimatorConditionMode mode, bool flag, float value, float threshold) {
    const ModeRule* rule = RuleOf(mode);
    return rule != nullptr && rule->holds(flag, value, threshold);
}

}  // namespace oto
