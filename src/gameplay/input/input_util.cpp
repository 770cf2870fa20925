/*
 * With no current world the && stops early, so the pointer router is not asked.
 */
#include "gameplay/input/input_util.h"

#include "engine/scene/world.h"
#include "engine/ui/pointer_router.h"

namespace gameplay {

bool InputUtil::CheckMouseOnKGUI() { return eng::World::HasCurrent() && eng::ui::IsPointerOverUI(); }

bool InputUtil::CheckMouseOnUI() { return isOnUI || CheckMouseOnKGUI(); }

}  // namespace gameplay
