#pragma once
// The decoration popup: the child finger-paints on an object in one of fifteen pen colours,
// changes its background colour and its pattern, drops up to twenty stickers on it and moves them
// about, and may clear it all after a question. There is no goal: when it has closed it reports
// to the page's game view by the name "On" + messageKey + "Done" (with the popup), when its
// template gives a key.
//
// The first bar's buttons show the second bars in the order pens, backgrounds, patterns,
// stickers, and its last button asks to clear. What the finger does depends on the bar shown:
// with the pens it paints where the object's colliders on the layer "UI" lie and the stickers
// stay put; with any other bar the stickers can be dragged, and one dropped off the object goes.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rig/rig_slot.h"
#include "engine/scene/type.h"
#include "framework/popups/base_popup.h"
#include "gameplay/drag/sprite_drag.h"
#include "gameplay/paint/render_texture_painter.h"

namespace minigames {

// The decorated object: its background and pattern pictures, its drawing surface and its stickers.
class BaseDecorateItem final : public eng::Component {
public:
    static void Describe(eng::Type<BaseDecorateItem>& type);

    eng::Ref<eng::Node> stickerContainer;                // the child "StickerContainer"
    eng::Ref<gameplay::RenderTexturePainter> mainPaint;  // the first drawing surface below
    eng::Ref<eng::SpriteView> baseDisplay;               // on the child "BaseDisplay"
    eng::Ref<eng::SpriteView> pattern;                   // on the child "Pattern"
    eng::Ref<eng::RigSlot> colorSlot, patternSlot;       // pictures of a rig, when no paths are set

    void OnWake() override;
};

class BaseDecoratePopupController final : public framework::BasePopUp {
public:
    static void Describe(eng::Type<BaseDecoratePopupController>& type);

    struct HSV {
        float h = 0, s = 1, v = 1;
    };
    static constexpr int kMaxStickers = 20;

    eng::Ref<BaseDecorateItem> baseDecorateItem;
    eng::Ref<eng::Node> secondContent;  // "Content/BottomUI/ScrollBar/Viewport/Content"
    eng::Ref<eng::Node> pencilIcons, patternIcons, colorIcons, stickerIcons;
    eng::Ref<eng::Node> handTip;  // "Content/HandUITip", shown once
    std::string messageKey;
    int defaultBgColorIndex = 14;
    int defaultPenColorIndex = 0;
    int defaultPatternIndex = -1;
    std::string baseColorPath;  // streaming pictures baseColorPath + index + ".png", from 0
    std::shared_ptr<eng::Material> colorMat;
    std::string patternPath;                       // patternPath + (index + 1) + ".png"
    std::string stickerPath;                       // stickerPath + index + ".png"; empty: the icon's own picture
    std::vector<eng::Ref<eng::Node>> secondIcons;  // pens, backgrounds, patterns, stickers
    std::vector<eng::Color> penColors;
    std::vector<HSV> _hsvs;

    void ChangePenColor(eng::Node* icon);
    void ChangeBgColor(eng::Node* icon);
    void ChangePattern(eng::Node* icon);
    void ChangePenColor(int index, bool sound);
    void ChangeBgColor(int index, bool sound);
    void ChangePattern(int index, bool sound);
    void AddSticker(eng::Node* icon);
    void ClearAll();
    void ShowSecondBar(eng::Node* bar);

    eng::Node* shownBar() const;
    bool asking() const { return asking_; }

    void OnWake() override;
    void OnFrame() override;
    void OnStart() override;
    void OnShow() override;
    void OnClose() override;

protected:
    eng::Routine Opening() override;

private:
    void Wire();
    void Praise();
    void SetStickerColliders(bool on);
    void OnStickerDrag(gameplay::SpriteDrag* drag);
    void OnStickerDrop(gameplay::SpriteDrag* drag);
    bool OnDecoration(eng::vec3 world) const;
    void Reset();

    bool asking_ = false;  // the clear question is up: nothing is painted
    bool painting_ = false;
    std::vector<std::pair<eng::Ref<eng::Node>, float>> stickerLastX_;
};

}  // namespace minigames
