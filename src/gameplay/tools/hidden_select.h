#pragma once
// A find-the-hidden-objects game. HiddenSelectUI is the panel: a row of icons of the objects
// hidden in the scene, a found counter, the total and a hint button. The layer input
// (SpriteLayerInputManager) sends it the taps on the scene; a tap on a hidden object lights its
// icon, turns and pops the object away and counts it. The hint button points at a random
// object still hidden, then rests for promptInterval seconds. When all are found the panel
// says so (OnAllFinished) and slides away. HiddenContent lists the objects explicitly, when
// they are not simply the children of one parent.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/input/touch_event.h"
#include "framework/particles/particle2d_components.h"

namespace gameplay {

class HiddenContent : public eng::Component {
public:
    static void Describe(eng::Type<HiddenContent>& type);
    std::vector<eng::Ref<eng::Node>> hiddenContent;  // in icon order
};

class HiddenSelectUI : public eng::Component {
public:
    static void Describe(eng::Type<HiddenSelectUI>& type);

    eng::Ref<eng::ui::Image> btnPrompt;
    float promptInterval = 5;
    float _promptTimeDelta = 0;
    eng::Ref<eng::Node> hiddContent;
    std::vector<eng::Ref<eng::Node>> hiddContentList;  // icons of the objects still hidden
    eng::Ref<eng::Node> targetHiddContent;
    std::vector<eng::Ref<eng::Node>> targetHiddContentList;  // the objects still hidden
    eng::Ref<framework::Particle2DSystem> hintParticle;
    eng::Ref<eng::ui::Text> countText, totalText;
    int _totalCount = 0;
    eng::Event<> OnAllFinished;

    void OnDown(framework::TouchEvent*) {}
    void OnUp(framework::TouchEvent*) {}
    void OnClick(framework::TouchEvent* touch);
    void OnClickNone(framework::TouchEvent* touch);
    void OnPromptClick();
    void OnPrompt();
    // Swells and settles the target, and with disable shrinks it away and destroys it; the hint
    // sparkle plays on it.
    void PromptAnimation(eng::Node* target, bool disable);
    void ClickDone(int index);
    void Dismiss(float delay);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool PromptReady() const { return btnPrompt && btnPrompt->takesTouches; }
    void SetPromptReady(bool ready);
    void ShowCount();
};

}  // namespace gameplay
