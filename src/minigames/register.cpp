// The mini-games, by the names templates use. One line a type.
#include "minigames/register.h"

#include "engine/physics/layers.h"
#include "engine/scene/type.h"
#include "minigames/chapter1/make_acupuncture_popup.h"
#include "minigames/chapter1/make_lamp_popup.h"
#include "minigames/chapter1/make_magic_cure_popup.h"
#include "minigames/chapter1/make_medicine_popup.h"
#include "minigames/chapter1/make_pacemaker_popup.h"
#include "minigames/chapter2/make_scroll_popup.h"
#include "minigames/chapter3/make_class_popup.h"
#include "minigames/chapter3/make_test_popup.h"
#include "minigames/chapter4/make_change_popup.h"
#include "minigames/chapter4/make_makeup_popup.h"
#include "minigames/chapter4/make_mask_popup.h"
#include "minigames/chapter4/make_necklace_popup.h"
#include "minigames/chapter5/make_coffee_popup.h"
#include "minigames/chapter5/make_drinks_popup.h"
#include "minigames/chapter5/make_light_popup.h"
#include "minigames/chapter5/make_steak_popup.h"
#include "minigames/chapter5/make_table_popup.h"
#include "minigames/kit/make_popup.h"

namespace minigames {

void RegisterMinigameTypes() {
    auto& types = eng::TypeRegistry::Instance();
    if (types.Find("MakePopup")) return;
    // The physics layers the game names; the rest go by number. "Point": the acupoints a finger
    // traces in chapter 1, found by a query of that layer alone.
    eng::SetLayerNames({"Default", "", "", "", "", "", "", "", "Point"});
    types.Add<MakePopup>("MakePopup");
    types.Add<MakeMedicinePopup>("MakeMedicinePopup");
    types.Add<MakeMagicCurePopup>("MakeMagicCurePopup");
    types.Add<MakePacemakerPopup>("MakePacemakerPopup");
    types.Add<MakeLampPopup>("MakeLampPopup");
    types.Add<MakeAcupuncturePopup>("MakeAcupuncturePopup");
    types.Add<MakeScrollPopup>("MakeScrollPopup");
    types.Add<MakeClassPopup>("MakeClassPopup");
    types.Add<MakeTestPopup>("MakeTestPopup");
    types.Add<MakeChangePopup>("MakeChangePopup");
    types.Add<MakeMaskPopup>("MakeMaskPopup");
    types.Add<MakeMakeupPopup>("MakeMakeupPopup");
    types.Add<MakeNecklacePopup>("MakeNecklacePopup");
    types.Add<MakeLightPopup>("MakeLightPopup");
    types.Add<MakeCoffeePopup>("MakeCoffeePopup");
    types.Add<MakeSteakPopup>("MakeSteakPopup");
    types.Add<MakeDrinksPopup>("MakeDrinksPopup");
    types.Add<MakeTablePopup>("MakeTablePopup");
}

}  // namespace minigames
