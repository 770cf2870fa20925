#pragma once
// The scene-change overlay. Every change of scene goes through one overlay made from the
// template "Loading" and kept across loads: it waits its delay, shows the studio animation (at
// start-up) or the transition animation, empties the event bus, passes through the small scene
// "LoadingPage", frees what nothing holds any more, loads the target and stays up over it,
// swallowing every touch, until the new page has preloaded and takes it down with Remove.
//
//   Loading* loading = Loading::Create("MapPage", 0.5f);   // the overlay that is up, if any
//
// A request made while an overlay is up is absorbed by it: its target stays the first one.
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace framework {

class Loading final : public eng::Component {
public:
    static void Describe(eng::Type<Loading>& type);

    // The overlay that is up, or a new one from the template "Loading" with that target and
    // delay; nullptr, logged, when the template cannot be made.
    static Loading* Create(const std::string& nextScene, float delay);

    // Takes the overlay down: fades out, then destroys it and frees the input.
    void Remove();
    // A transparent image over the current scene's canvas, for touches meant for that canvas.
    void AddCanvasBlock();
    // Takes the overlay down when it has no target, otherwise goes on to load it.
    void CheckAdShow();

    eng::Ref<eng::ui::Canvas> canvas;
    eng::Ref<eng::ui::Image> block;  // full screen: transparent while up, faded in and out at removal
    eng::Ref<eng::Node> content;     // what is seen; destroyed in the middle of the removal
    float delay = 0;
    float nextDelay = 0;  // more waiting on the intermediate scene before the target loads
    float tweenTime = 0.1f;
    std::string nextScene;
    bool isLaunchLoading = false;      // the start-up request: the studio animation
    eng::Event<Loading*> OnLoadStart;  // the animation is up; the intermediate scene is next
    eng::Event<Loading*> OnLoading;    // the target scene is about to load
    eng::Event<Loading*> OnLoadEnd;    // the target scene has loaded
    eng::Event<Loading*> OnRemoved;    // the overlay is gone
    std::shared_ptr<eng::SceneLoad> m_ao;
    eng::Ref<eng::ui::Image> m_canvasBlock;
    eng::Ref<eng::Node> transitionAnim;
    eng::Ref<eng::Node> studioAnim;
    eng::Ref<eng::ui::Image> bgImage;

    static inline eng::Ref<Loading> current;

    void OnWake() override;
    void OnFirstFrame() override;

private:
    eng::Routine Begin();
    eng::Routine LoadScenes();
    eng::Routine Removal();
    eng::Routine LoadScene(std::string name);
    // Depth in front of the main camera: the camera has no near plane, so its own z counts.
    float CameraDepth() const;
    void FitToCamera();
};

}  // namespace framework
