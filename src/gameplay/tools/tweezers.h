#pragma once
// Picking small things with tweezers and laying them on a tray. TweezerLogic shows the picked
// thing in the tweezers' tip; TweezerPlate is a tray that slides in from the side, takes
// pictures of picked things into its free slots with a little jump and spin, and slides out.
#include <memory>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"

namespace gameplay {

class TweezerLogic : public eng::Component {
public:
    static void Describe(eng::Type<TweezerLogic>& type);

    eng::Ref<eng::ui::Image> tweezerItemImage;

    void ClearItem();
    void AddItem(const std::shared_ptr<eng::Sprite>& spr);
    void AddItem(eng::SpriteView* render);
    void AddItem(eng::ui::Image* img);
    // The same, then the tip's picture grows by `scale` in half a second.
    void AddItem(const std::shared_ptr<eng::Sprite>& spr, float scale);
    void AddItem(eng::SpriteView* render, float scale);
    void AddItem(eng::ui::Image* img, float scale);

    void OnFirstFrame() override { ClearItem(); }

private:
    void TakePose(eng::Node* from, std::shared_ptr<eng::Material> material);
    void Grow(float scale);
};

class TweezerPlate : public eng::Component {
public:
    using Done = std::function<void()>;
    static void Describe(eng::Type<TweezerPlate>& type);

    eng::Ref<eng::Node> _rectTransform;
    float startPosX = 190;  // anchored x when hidden
    float endPosX = -180;   // anchored x when shown

    void Show(Done callback = nullptr);
    void Hide(Done callback = nullptr);
    void AddToPlateAndHide(eng::Node* transform, Done callback = nullptr);
    // Into the first free slot; a full tray takes nothing.
    void AddSpriteToPlate(eng::vec3 position, const std::shared_ptr<eng::Sprite>& spr);
    void AddImageToPlate(eng::ui::Image* img);
    void AddSpriteRendererToPlate(eng::SpriteView* render);
    void ClearAllSprite();

    void OnFirstFrame() override;

private:
    // The images of the tray and of its active children, in hierarchy order.
    std::vector<eng::ui::Image*> Slots() const;
    void ShowHandler() { Show(); }
    void HideHandler() { Hide(); }
};

}  // namespace gameplay
