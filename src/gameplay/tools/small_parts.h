#pragma once
// Small pieces that scenes put beside the tools: SwitchChild shows one child of its object by
// index (a pen's colour), ColorBottle tags a colour bottle with its colour, and
// ToolCommonScripts is an empty class kept for the templates that name it.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/type.h"

namespace gameplay {

class SwitchChild : public eng::Component {
public:
    static void Describe(eng::Type<SwitchChild>& type);
    int curIndex = -1;  // the child shown last
    // Shows child `index` only; an index outside the children hides them all.
    void ChangeChildActive(int index);
};

class ColorBottle : public eng::Component {
public:
    enum class PenColor { empty = 0, red, blue, green, yellow };
    static void Describe(eng::Type<ColorBottle>& type);
    PenColor curColor = PenColor::empty;
};

class ToolCommonScripts {};

}  // namespace gameplay

namespace eng {
template <>
struct EnumNames<gameplay::ColorBottle::PenColor> {
    static constexpr std::pair<const char*, int> values[] = {
        {"empty", 0}, {"red", 1}, {"blue", 2}, {"green", 3}, {"yellow", 4}};
};
}  // namespace eng
