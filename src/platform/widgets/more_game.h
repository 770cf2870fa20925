#pragma once
// Two small components the scenes place. MoreGameButton opens the privacy page in the system's
// browser when its button is tapped, and may slide in after a delay. MoreGameAnim makes a world
// sprite bounce when a finger lands on its collider: the button sound, a swell, and back.
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "engine/ui/selectable.h"

namespace platform {

class MoreGameButton final : public eng::Component {
public:
    static void Describe(eng::Type<MoreGameButton>& type);

    // The page's address (or its path in the data folder); empty: a tap does nothing.
    std::string androidUrl;
    bool autoShow = false;
    float showDelay = 0;

    void OnClick();
    eng::Routine DelayCallFunc(float delay, std::function<void()> callBack);
    void OnFirstFrame() override;

private:
    eng::Ref<eng::ui::Button> _button;
};

class MoreGameAnim final : public eng::Component {
public:
    static void Describe(eng::Type<MoreGameAnim>& type);

    float changeScale = 0.07f;  // the swell, of the resting scale
    float during = 0.4f;        // the whole bounce

    float baseScale() const { return _baseScale; }
    void OnFrame() override;

private:
    bool PointerHitsMe() const;
    float _baseScale = 0;  // taken at the first bounce
};

}  // namespace platform
