#pragma once
// The scene's subtitle bar, as the voiced-line service sees it. The bar itself belongs to the
// story layer, which this one cannot name; it derives from this, so a scene can hand it to the
// service as a plain reference.
#include <string>

#include "engine/scene/component.h"

namespace framework {

class SubtitleBar : public eng::Component {
public:
    // Types the text in over the seconds, the bubble on that side (true: right).
    virtual void ShowText(const std::string& text, float animationTime, bool right) = 0;
};

}  // namespace framework
