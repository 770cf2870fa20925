// The components of the framework, by the names scenes and templates use. One line a type.
#include "framework/register.h"

#include "engine/scene/type.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "framework/pages/base_page_manager.h"
#include "framework/pages/game_page_manager.h"
#include "framework/pages/launch_page_manager.h"
#include "framework/pages/loading.h"
#include "framework/popups/base_popup.h"
#include "framework/popups/comm_ui_button.h"
#include "framework/popups/dialogs.h"
#include "framework/resources/dynamic_asset.h"
#include "framework/resources/res_manager.h"
#include "framework/views/base_view.h"
#include "framework/views/block_layer.h"

namespace framework {

void RegisterFrameworkTypes() {
    auto& types = eng::TypeRegistry::Instance();
    if (types.Find("MessengerHelper")) return;
    types.Add<AlertPopUpController>("AlertPopUpController");
    types.Add<AudioManager>("AudioManager");
    types.Add<BasePopUp>("BasePopUp");
    types.Add<BlockLayer>("BlockLayer");
    types.Add<CommUIButtonController>("CommUIButtonController");
    types.Add<ConfirmPopUpController>("ConfirmPopUpController");
    types.Add<CongratulationPopUpController>("CongratulationPopUpController");
    types.Add<MessengerHelper>("MessengerHelper");
    types.Add<MessengerBehaviour>("MessengerBehaviour");
    types.Add<BasePageManager>("BasePageManager");
    types.Add<GamePageManager>("GamePageManager");
    types.Add<LaunchPageManager>("LaunchPageManager");
    types.Add<BaseView>("BaseView");
    types.Add<Loading>("Loading");
    types.Add<ResManager>("ResManager");
    types.Add<DynamicAsset>("DynamicAsset");
}

}  // namespace framework
