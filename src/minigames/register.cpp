// The mini-games, by the names templates use. One line a type.
#include "minigames/register.h"

#include "engine/scene/type.h"
#include "minigames/kit/make_popup.h"

namespace minigames {

void RegisterMinigameTypes() {
    auto& types = eng::TypeRegistry::Instance();
    if (types.Find("MakePopup")) return;
    types.Add<MakePopup>("MakePopup");
}

}  // namespace minigames
