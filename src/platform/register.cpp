// The components of the platform layer, by the names scenes and templates use. One line a type.
#include "platform/register.h"

#include "engine/scene/type.h"
#include "platform/ads/ads_loading_layer.h"
#include "platform/ads/ads_manager.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/toast.h"
#include "platform/global_manager.h"
#include "platform/native/modules.h"
#include "platform/plugin_manager.h"
#include "platform/popups/menu_popup.h"
#include "platform/popups/photo_popup.h"
#include "platform/popups/rate_us_popup.h"
#include "platform/widgets/more_game.h"

namespace platform {

void RegisterPlatformTypes() {
    auto& types = eng::TypeRegistry::Instance();
    if (types.Find("PluginManager")) return;
    types.Add<PluginManager>("PluginManager");
    types.Add<GlobalManager>("GlobalManager");
    types.Add<AdsManager>("AdsManager");
    types.Add<AdsLoadingLayer>("AdsLoadingLayer");
    types.Add<RateUsPopUp>("RateUsPopUp");
    types.Add<MenuPopup>("MenuPopup");
    types.Add<PhotoPopUp>("PhotoPopUp");
    types.Add<MoreGameButton>("MoreGameButton");
    types.Add<MoreGameAnim>("MoreGameAnim");
    // The bridge layer's own more-games button, a class of the same name.
    types.Add<native::MoreGameButton>("native.MoreGameButton");
    types.Add<native::ModuleManager>("ModuleManager");
    types.Add<desktop::DesktopDevice>("DesktopDevice");
    types.Add<desktop::NativeToast>("NativeToast");
}

}  // namespace platform
