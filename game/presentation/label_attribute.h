// The display label of a component's field in the development tools: the debug overlay lists the field as
// "label (name) = value". Nothing reads it while the game runs; scenes, scenarios and the game itself always
// address a field by its name.
//
//     f.field("showOnStart", showOnStart, LabelAttribute("开始时显示"));
//     f.field("rewardCount", rewardCount, {.header = "奖励", .label = LabelAttribute("奖励次数")});
#pragma once

#include "engine/serial/fields.h"

namespace game {

class LabelAttribute {
public:
    // Evaluated while compiling: a field's metadata keeps only a pointer to its label, so the label has to
    // be text that lasts as long as the program, which a literal does and a built string would not.
    consteval explicit LabelAttribute(const char* label) { name = label; }

    constexpr const char* Name() const { return name; }

    // Stands where a field's label goes, or for the whole metadata of a field that has nothing else.
    constexpr operator const char*() const { return name; }
    constexpr operator engine::serial::FieldMeta() const { return {.label = name}; }

private:
    const char* name = "";
};

}  // namespace game
