#pragma once
// The story page, between the home page and the map: it tells how the Moonpearl went dim as a
// voiced summary and, once the summary has played or the child skips it, goes on to the map.
// Its UI layer only waits; its own skip button stays hidden unless the scene shows it.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/tween/sequence.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "framework/pages/game_page_manager.h"
#include "story/summary/summary_display_ui.h"

namespace story {

// The story page's UI layer: a skip button, a dragging hand and a tapping hand, none of which
// the page itself asks for.
class StoryUIController final : public eng::Component {
public:
    static void Describe(eng::Type<StoryUIController>& type);

    // Waits the seconds; nothing more.
    eng::Routine ShowUI(float delay);
    void ShowSkipBtn();
    // The hand fades in at start, glides to end over `during`, fades out, and again.
    void ShowHandTip(eng::vec3 start, eng::vec3 end, float during);
    void HideHandTip();
    void ShowHandClickTip(eng::vec3 position);
    void HideHandClickTip();

    void OnWake() override;

    eng::Ref<eng::Node> btnSkip;  // "Right_Top_Anchor/btnSkip"
    eng::Ref<eng::Node> handTip;
    eng::Ref<eng::Node> handClickTip;
    eng::tween::Sequence m_HandTipQue;
};

class StoryPageManager final : public framework::GamePageManager {
public:
    static void Describe(eng::Type<StoryPageManager>& type);

    // Only the instance: this page has no game view, no chapter UI layer and no chapter.
    void OnWake() override;
    void Init() override;
    void OnLoadingRemoved() override;

    void StartPrevSmDisplay();
    void OnStoryEnd();
    // Leaves for the map.
    void Skip();
    // The page's own skip button: the map 0.6 s after the tap.
    void OnClickSkip();
    void ShowSkip();
    void HideSkipAndText();
    // A picture of the streaming folder onto a raw image, in place of its texture.
    eng::Routine LoadSpriteAndReplace(std::string url, eng::Ref<eng::ui::RawImage> image,
                                      std::function<void(std::shared_ptr<eng::Texture>)> callBack);

    eng::Ref<eng::Node> gameView;
    eng::Ref<eng::ui::Image> btnSkip;
    eng::Ref<StoryUIController> uiController;
    eng::Ref<SummaryDisplayUI> prevSmDisplay;

    static inline eng::Ref<StoryPageManager> Instance;
};

}  // namespace story
