#include "engine/ui/register.h"

#include "engine/scene/type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace eng::ui {

void RegisterUiTypes() {
    auto& r = TypeRegistry::Instance();
    r.Add<Canvas>("Canvas");
    r.Add<CanvasGroup>("CanvasGroup");
    r.Add<RectMask2D>("RectMask2D");
    r.Add<Mask>("Mask");
    r.Add<Graphic>("Graphic");
    r.Add<Image>("Image");
    r.Add<RawImage>("RawImage");
    r.Add<Text>("Text");
    r.Add<Selectable>("Selectable");
    r.Add<Button>("Button");
    r.Add<Toggle>("Toggle");
    r.Add<ToggleGroup>("ToggleGroup");
    r.Add<Slider>("Slider");
    r.Add<ScrollRect>("ScrollRect");
    r.Add<LayoutElement>("LayoutElement");
    r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Add<GridLayoutGroup>("GridLayoutGroup");
    r.Add<ContentSizeFitter>("ContentSizeFitter");
    r.Add<AspectRatioFitter>("AspectRatioFitter");
}

}  // namespace eng::ui
