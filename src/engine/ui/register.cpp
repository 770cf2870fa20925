/*
 * Fills the shared type registry with the UI components, each under a string equal to its class
 * name, so one call makes the whole set known by name.
 */
#include "engine/ui/register.h"

#include "engine/scene/type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/press_squash.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace eng::ui {

void RegisterUiTypes() {
    // Bases stand before the types built on them, as Graphic before Text and Pressable before
    // Button. The string is the lookup name: change it and data holding the old one no longer
    // finds its type.
    auto& r = TypeRegistry::Instance();
    r.Add<Canvas>("Canvas");
    r.Add<UiGroup>("UiGroup");
    r.Add<RectClip>("RectClip");
    r.Add<Mask>("Mask");
    r.Add<Graphic>("Graphic");
    r.Add<Image>("Image");
    r.Add<RawImage>("RawImage");
    r.Add<Text>("Text");
    r.Add<Pressable>("Pressable");
    r.Add<Button>("Button");
    r.Add<PressSquash>("PressSquash");
    r.Add<Toggle>("Toggle");
    r.Add<ToggleGroup>("ToggleGroup");
    r.Add<Slider>("Slider");
    r.Add<ScrollRectangle>("ScrollRectangle");
    r.Add<LayoutSize>("LayoutSize");
    r.Add<RowLayout>("RowLayout");
    r.Add<ColumnLayout>("ColumnLayout");
    r.Add<GridLayout>("GridLayout");
    r.Add<FitToContent>("FitToContent");
    r.Add<KeepAspect>("KeepAspect");
}

}  // namespace eng::ui
