// The components of the framework, by the names scenes and templates use. One line a type.
#include "framework/register.h"

#include "engine/scene/type.h"
#include "framework/audio/audio_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "framework/effects/effect.h"
#include "framework/pages/base_page_manager.h"
#include "framework/pages/game_page_manager.h"
#include "framework/pages/home_page_manager.h"
#include "framework/pages/launch_page_manager.h"
#include "framework/pages/loading.h"
#include "framework/pages/map_page.h"
#include "framework/particles/particle2d_components.h"
#include "framework/particles/particle_files.h"
#include "framework/popups/base_popup.h"
#include "framework/popups/comm_ui_button.h"
#include "framework/popups/dialogs.h"
#include "framework/resources/dynamic_asset.h"
#include "framework/resources/res_manager.h"
#include "framework/screen/screen_fit.h"
#include "framework/utils/authoring_aids.h"
#include "framework/utils/skeleton_follower.h"
#include "framework/views/base_view.h"
#include "framework/views/block_layer.h"
#include "framework/widgets/page_view.h"
#include "framework/widgets/progress_indicator.h"
#include "framework/widgets/scene_parts.h"
#include "framework/widgets/scroll_parts.h"
#include "framework/widgets/skewed_sprite.h"
#include "framework/widgets/ui_touch_scale.h"
#include "framework/widgets/ui_widgets.h"

namespace framework {

// Ties each component class to the string by which scenes and templates name it, so it has to run
// before one that uses these names is opened. The strings are part of that data: a class can be
// renamed in C++ alone, but its string has to stay as it is, or the scenes and templates that use
// it no longer find the type.
void RegisterFrameworkTypes() {
    auto& types = eng::TypeRegistry::Instance();
    // One name stands for the whole list: after a first call MessengerHelper is present, so a
    // second call returns before adding everything again. If that entry is renamed below, the name
    // here has to change with it, or the check never succeeds.
    if (types.Find("MessengerHelper")) return;
    // The dialogs' shared base, YesNoDialog, has no line in this list: the concrete classes take
    // in its fields and handlers through type.Base in their Describe. A base therefore needs no
    // entry ahead of the classes derived from it.
    types.Add<AlertPopUpController>("AlertPopUpController");
    types.Add<AudioManager>("AudioManager");
    // Has an entry besides serving as a base, so a template can carry a plain BasePopUp with no
    // derived class.
    types.Add<BasePopUp>("BasePopUp");
    types.Add<BlockLayer>("BlockLayer");
    types.Add<CommUIButtonController>("CommUIButtonController");
    types.Add<ConfirmPopUpController>("ConfirmPopUpController");
    types.Add<CongratulationPopUpController>("CongratulationPopUpController");
    // The entry that the check at the top looks for; it has to stay in this list.
    types.Add<MessengerHelper>("MessengerHelper");
    types.Add<MessengerBehaviour>("MessengerBehaviour");
    types.Add<BasePageManager>("BasePageManager");
    types.Add<GamePageManager>("GamePageManager");
    types.Add<LaunchPageManager>("LaunchPageManager");
    types.Add<HomePageManager>("HomePageManager");
    types.Add<MapPageManager>("MapPageManager");
    types.Add<MapPageViewController>("MapPageViewController");
    types.Add<MapUIController>("MapUIController");
    types.Add<MapScroll>("MapScroll");
    types.Add<MapWalker>("MapWalker");
    types.Add<BaseView>("BaseView");
    types.Add<Loading>("Loading");
    types.Add<ResManager>("ResManager");
    types.Add<DynamicAsset>("DynamicAsset");
    types.Add<Native2dAnchor>("Native2dAnchor");
    types.Add<Native2dCamera2DSetting>("Native2dCamera2DSetting");
    // Capital D here, small d in the two names above; the strings have to be kept letter for
    // letter.
    types.Add<Native2DLayerScaler>("Native2DLayerScaler");
    types.Add<RootScale>("RootScale");
    types.Add<MoveScreen>("MoveScreen");
    types.Add<UITouchScale>("UITouchScale");
    // The strings carry no namespace, so short ones such as Effect, Loading or Gradient take up
    // the plain word; another type added to this registry needs a different name.
    types.Add<Effect>("Effect");
    types.Add<UIEffect>("UIEffect");
    types.Add<AppearInOutScreen>("AppearInOutScreen");
    types.Add<SkeletonFollower>("SkeletonFollower");
    types.Add<ExtendImage>("ExtendImage");
    types.Add<Gradient>("Gradient");
    types.Add<UIPolygon>("UIPolygon");
    types.Add<JoystickController>("JoystickController");
    types.Add<EventTriggerListener>("EventTriggerListener");
    types.Add<ProgressBar>("ProgressBar");
    types.Add<PageView>("PageView");
    types.Add<CenterView>("CenterView");
    types.Add<CenterViewItem>("CenterViewItem");
    types.Add<PageIndicator>("PageIndicator");
    types.Add<SecondScrollView>("SecondScrollView");
    types.Add<ScrollButtonController>("ScrollButtonController");
    types.Add<ScrollEnhance>("ScrollEnhance");
    types.Add<ProgressIndicator>("ProgressIndicator");
    types.Add<Particle2DSystem>("Particle2DSystem");
    types.Add<Particle2DKGUI>("Particle2DKGUI");
    types.Add<DisplayGameObjects>("DisplayGameObjects");
    types.Add<DisplaySpriteFrames>("DisplaySpriteFrames");
    types.Add<EyeFollowMouse>("EyeFollowMouse");
    types.Add<FollowMaster>("FollowMaster");
    types.Add<FollowMasterV2>("FollowMasterV2");
    types.Add<LogoController>("LogoController");
    types.Add<TapIndicator>("TapIndicator");
    types.Add<AudioHelper>("AudioHelper");
    types.Add<PlistConfig>("PlistConfig");
    types.Add<USprite>("USprite");
    types.Add<USpriteKGUI>("USpriteKGUI");
    types.Add<Scheduler>("Scheduler");
    types.Add<NameHelper>("NameHelper");
    // A new framework component gets its line in this function, below the check, under the name
    // its scenes and templates will use.
    types.Add<ImageLoadSetting>("ImageLoadSetting");
}

}  // namespace framework
