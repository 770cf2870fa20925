#pragma once
// One option bar that a chapter's UI layer builds at run time from the cached pictures: the
// pages hold a list of them, set in the scene, and the gameplay layer builds the bars.
#include <string>

#include "engine/scene/fields.h"
#include "framework/pages/image_table.h"

namespace framework {

struct DyIconsConfig {
    enum class Direction { Horizontal = 0, Vertical = 1 };

    std::string iconListName;                    // the bar's object name, and of its "OnChange" message
    const SpriteTable* cachedSprites = nullptr;  // where the icons are looked up; set by the set-up
    std::string atlasName;                       // first part of each picture's key
    std::string spriteNamePrefix;                // second part, before the icon number
    Direction dir = Direction::Vertical;
    std::string displayIconName = "Icon";  // below each icon, the image that shows its picture
    bool useGrayCheckMark = false;         // the picture also greyed in the icon's "Toggle" image

    static void Describe(eng::Struct<DyIconsConfig>& s);
};

}  // namespace framework

namespace eng {
template <>
struct EnumNames<framework::DyIconsConfig::Direction> {
    static constexpr std::pair<const char*, int> values[] = {{"Horizontal", 0}, {"Vertical", 1}};
};
}  // namespace eng

namespace framework {

inline void DyIconsConfig::Describe(eng::Struct<DyIconsConfig>& s) {
    s.Field("iconListName", &DyIconsConfig::iconListName)
        .Field("atlasName", &DyIconsConfig::atlasName)
        .Field("spriteNamePrefix", &DyIconsConfig::spriteNamePrefix)
        .Field("dir", &DyIconsConfig::dir)
        .Field("displayIconName", &DyIconsConfig::displayIconName)
        .Field("useGrayCheckMark", &DyIconsConfig::useGrayCheckMark);
}

}  // namespace framework
