// The components of the gameplay layer, by the names scenes and templates use. One line a type.
#include "gameplay/register.h"

#include "engine/scene/type.h"
#include "gameplay/drag/sprite_drag.h"
#include "gameplay/drag/sprite_drag_tools.h"
#include "gameplay/drag/ui_drag.h"
#include "gameplay/input/sprite_layer_input.h"
#include "gameplay/input/sprite_touch.h"
#include "gameplay/paint/foam_tools.h"
#include "gameplay/paint/makeup_tool.h"
#include "gameplay/paint/masks.h"
#include "gameplay/paint/paint_complete_checker.h"
#include "gameplay/paint/render_texture_painter.h"
#include "gameplay/paint/scribble_tools.h"
#include "gameplay/paint/sprite_paint_tools.h"
#include "gameplay/tools/authoring_aids.h"
#include "gameplay/tools/base_tool.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/tools/common_tool_logic.h"
#include "gameplay/tools/control_pad.h"
#include "gameplay/tools/gravity_lean_tool.h"
#include "gameplay/tools/hidden_select.h"
#include "gameplay/tools/indicators.h"
#include "gameplay/tools/option_icons.h"
#include "gameplay/tools/small_parts.h"
#include "gameplay/tools/tool_complete_check.h"
#include "gameplay/tools/trigger_listener.h"
#include "gameplay/tools/tweezers.h"
#include "gameplay/views/game_ui.h"
#include "gameplay/views/game_view.h"
#include "gameplay/views/story_scene.h"

namespace gameplay {

// Fills the one registry that scenes and templates look names up in, so it has to run before any
// of them is loaded. The string is the key and is independent of the C++ name: data saved with it
// breaks if it changes. Odd spellings such as SpriteDragCollistionTool, EarserTool and
// GameIndicatior therefore have to stay as they are. A new component needs its include above and a
// line here.
void RegisterGameplayTypes() {
    auto& types = eng::TypeRegistry::Instance();
    // The first name stands for the whole list: if it is known, an earlier call has added
    // everything, and a repeated call does nothing. The name must therefore not be registered
    // elsewhere beforehand, or the rest would be skipped.
    if (types.Find("SpriteLayerInputManager")) return;
    // Keep this string equal to the one tested above, or the guard no longer works.
    types.Add<SpriteLayerInputManager>("SpriteLayerInputManager");
    types.Add<SpriteTouch>("SpriteTouch");
    types.Add<SpriteTouchScale>("SpriteTouchScale");
    types.Add<KGUIDrag>("KGUIDrag");
    types.Add<SpriteDrag>("SpriteDrag");
    types.Add<SpriteToolParts>("SpriteToolParts");
    types.Add<SpriteCollisionTriggerTool>("SpriteCollisionTriggerTool");
    types.Add<SpriteDragCollistionTool>("SpriteDragCollistionTool");
    types.Add<SpriteDragHoverListener>("SpriteDragHoverListener");
    types.Add<SpriteDragTool>("SpriteDragTool");
    types.Add<BaseTool>("BaseTool");
    types.Add<CollisionTriggerTool>("CollisionTriggerTool");
    types.Add<KGUIDragTool>("KGUIDragTool");
    types.Add<UIToolCompleteCheck>("UIToolCompleteCheck");
    types.Add<SwitchChild>("SwitchChild");
    types.Add<ColorBottle>("ColorBottle");
    types.Add<StoryScene>("StoryScene");
    types.Add<BaseGameViewController>("BaseGameViewController");
    types.Add<BaseGameUIController>("BaseGameUIController");
    types.Add<DyIcons>("DyIcons");
    types.Add<ToolIconButton>("ToolIconButton");
    types.Add<RenderTexturePainter>("RenderTexturePainter");
    types.Add<PaintCompleteChecker>("PaintCompleteChecker");
    // The three Sprite tools ride on a SpriteDrag in the world, while ScribbleTool,
    // ScribbleCleanTool and EarserTool below are bar tools driven by a KGUIDrag. The names are
    // close, but they cannot replace each other. Their bases SpritePaintToolBase and PaintToolBase
    // have no entry, so a scene cannot name them.
    types.Add<SpriteScribbleTool>("SpriteScribbleTool");
    types.Add<SpriteFoamTool>("SpriteFoamTool");
    types.Add<SpriteFoamCleanTool>("SpriteFoamCleanTool");
    types.Add<ScribbleTool>("ScribbleTool");
    types.Add<ScribbleCleanTool>("ScribbleCleanTool");
    types.Add<EarserTool>("EarserTool");
    types.Add<FoamTool>("FoamTool");
    types.Add<FoamGroupTool>("FoamGroupTool");
    types.Add<FoamCleanTool>("FoamCleanTool");
    types.Add<FoamCleanGroupTool>("FoamCleanGroupTool");
    types.Add<TriggerListener>("TriggerListener");
    types.Add<ControlPad>("ControlPad");
    // The authoring aids are ordinary entries too, so that a scene can hold them and set their
    // switches.
    types.Add<TargetColliderTransfer>("TargetColliderTransfer");
    types.Add<ToolSoundChecker>("ToolSoundChecker");
    types.Add<ToolTargetSetting>("ToolTargetSetting");
    types.Add<TestTool>("TestTool");
    types.Add<GameIndicatior>("GameIndicatior");
    types.Add<GameTipPopUpController>("GameTipPopUpController");
    types.Add<GravityLeanTool>("GravityLeanTool");
    types.Add<HiddenContent>("HiddenContent");
    types.Add<HiddenSelectUI>("HiddenSelectUI");
    types.Add<TweezerLogic>("TweezerLogic");
    types.Add<TweezerPlate>("TweezerPlate");
    types.Add<SpriteMask>("SpriteMask");
    types.Add<UIMask>("UIMask");
    types.Add<SpriteTextureRectMask>("SpriteTextureRectMask");
    types.Add<SpriteMaskTweener>("SpriteMaskTweener");
    types.Add<SpriteTextureRectMaskTweener>("SpriteTextureRectMaskTweener");
    types.Add<MakeupTool>("MakeupTool");
    types.Add<HandleTarget>("HandleTarget");
    types.Add<CommonToolLogicManager>("CommonToolLogicManager");
    // This is data that tools share through a pointer, such as checkData of SpriteFoamTool, not a
    // component on a node, so it registers a loader instead of a type. It stands behind the guard
    // and so runs once with the list.
    ScribbleCheckData::RegisterLoader();
}

}  // namespace gameplay
