// The condition modes of animator transitions: names, the parameter types each fits, when each holds.
#include "engine/render/AnimatorConditions.h"

#include <gtest/gtest.h>

namespace {

using oto::AnimatorConditionMode;
using Type = oto::AnimatorControllerParameterType;

// Table-driven: the loop checks just the modes that have a row, so a new mode stays untested until
// it is added here. Each row pins the name lookup and the answer for all four parameter types.
TEST(AnimatorConditionsTest, EachModeHasItsNameAndTestsOnlyTheParameterTypesItFits) {
    struct Case {
        const char* name;
        AnimatorConditionMode mode;
        bool fitsFloat, fitsInt, fitsBool, fitsTrigger;
    };
    // Equals and NotEqual take Int but not Float, while Greater and Less take both. Bool and
    // Trigger share the same two modes, If and IfNot.
    const Case cases[] = {
        {"If", AnimatorConditionMode::If, false, false, true, true},
        {"IfNot", AnimatorConditionMode::IfNot, false, false, true, true},
        {"Greater", AnimatorConditionMode::Greater, true, true, false, false},
        {"Less", AnimatorConditionMode::Less, true, true, false, false},
        {"Equals", AnimatorConditionMode::Equals, false, true, false, false},
        {"NotEqual", AnimatorConditionMode::NotEqual, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lookup gives an optional, so an unknown name compares unequal to the mode and fails
        // here without being dereferenced.
        EXPECT_EQ(oto::AnimatorConditionModeFromName(c.name), c.mode);
        EXPECT_EQ(oto::AnimatorConditionFits(c.mode, Type::Float), c.fitsFloat);
        EXPECT_EQ(oto::AnimatorConditionFits(c.mode, Type::Int), c.fitsInt);
        EXPECT_EQ(oto::AnimatorConditionFits(c.mode, Type::Bool), c.fitsBool);
        EXPECT_EQ(oto::AnimatorConditionFits(c.mode, Type::Trigger), c.fitsTrigger);
    }
    // Near misses show that the whole name must match exactly: "if" differs in case, "Equal" lacks
    // the final s and "If " has a trailing space.
    for (const char* unknown : {"", "if", "Equal", "GreaterOrEqual", "If "}) {
        EXPECT_FALSE(oto::AnimatorConditionModeFromName(unknown).has_value()) << '"' << unknown << '"';
    }
}

TEST(AnimatorConditionsTest, FlagsAreTestedBySetAndNumbersAgainstTheThreshold) {
    // In the number rows the flag is the opposite of the expected result, so a mode that read the
    // flag by mistake would fail.
    struct Case {
        AnimatorConditionMode mode;
        bool flag;
        float value;
        bool holds;
    };
    // Threshold 2 throughout; a flag mode ignores the number and a number mode the flag.
    const Case cases[] = {
        {AnimatorConditionMode::If, true, 0, true},         {AnimatorConditionMode::If, false, 5, false},
        {AnimatorConditionMode::IfNot, false, 0, true},     {AnimatorConditionMode::IfNot, true, 0, false},
        {AnimatorConditionMode::Greater, false, 3, true},   {AnimatorConditionMode::Greater, true, 2, false},
        {AnimatorConditionMode::Less, false, 1.5f, true},   {AnimatorConditionMode::Less, true, 2, false},
        {AnimatorConditionMode::Equals, false, 2, true},    {AnimatorConditionMode::Equals, true, 3, false},
        {AnimatorConditionMode::NotEqual, false, 3, true},  {AnimatorConditionMode::NotEqual, true, 2, false},
    };
    for (const Case& c : cases) {
        // The value comes before the threshold. Greater and Less are strict: a value of 2 against
        // 2 holds for neither.
        EXPECT_EQ(oto::AnimatorConditionHolds(c.mode, c.flag, c.value, 2), c.holds)
            << "mode " << static_cast<int>(c.mode) << ", flag " << c.flag << ", value " << c.value;
    }
}

}  // namespace
