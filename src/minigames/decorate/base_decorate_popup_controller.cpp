/*
 * Runs a decoration popup in which the shown bar decides what the finger does. On waking it looks
 * up its nodes by path and wires the buttons by their position, so the order of icons in the
 * template is the order of colours, pictures and presets here. Tapped icons become an index and go
 * through the same Change methods that Reset calls silently with the defaults. The shown bar is
 * not stored: it is the first child of secondContent, and the painting in OnFrame, the sticker
 * colliders and new stickers all go by it. One collider test, OnDecoration, decides both where
 * paint lands and whether a dropped sticker stays.
 */
#include "minigames/decorate/base_decorate_popup_controller.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "framework/pages/game_page_manager.h"
#include "framework/popups/dialogs.h"
#include "framework/popups/popup_util.h"
#include "framework/resources/sprite_loader.h"
#include "framework/widgets/scene_parts.h"
#include "framework/widgets/ui_touch_scale.h"
#include "gameplay/input/pointer_poll.h"
#include "gameplay/tools/option_icons.h"
#include "minigames/kit/game_view_report.h"

namespace minigames {

namespace tween = eng::tween;
using eng::Node;
using eng::Ref;
using eng::vec3;
using framework::SpriteLoader;
using gameplay::SpriteDrag;

namespace {

// One entry for each pen icon, in the order of the icons below PencilIcons. The table holds 0 to
// 255 values and the loop divides them, so 73, 197, 49 becomes about 0.29, 0.77, 0.19 with full
// alpha.
const std::vector<eng::Color> kPenColors = [] {
    const int rgb[15][3] = {{73, 197, 49},  {9, 255, 243},  {74, 74, 74},   {225, 225, 225}, {133, 82, 66},
                            {121, 67, 134}, {48, 57, 153},  {246, 222, 0},  {246, 139, 0},   {246, 53, 0},
                            {255, 83, 185}, {244, 83, 255}, {164, 83, 255}, {83, 96, 255},   {83, 181, 255}};
    std::vector<eng::Color> out;
    for (auto& c : rgb) out.emplace_back(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
    return out;
}();

// Hue, saturation and value handed to the material, by the index of the background icon. They
// serve only when there is neither a picture path nor a rig slot. The header's default index 14
// picks the last entry, {0, 1, 1}, so a change in the number or order of entries moves the default
// too.
const std::vector<BaseDecoratePopupController::HSV> kPresets = {
    {0, 0, 1},   {125, 0.38f, 1}, {0, 0, 0.34f},   {173, 2.16f, 0.63f}, {329, 1.08f, 1},
    {254, 2, 1}, {196, 1, 1},     {217, 0.69f, 1}, {176, 1, 1},         {152, 1, 1},
    {118, 1, 1}, {88, 1, 1},      {47, 1, 1},      {6, 1, 1},           {0, 1, 1}};

// The place among the siblings is the choice itself, so reordering icons in the template changes
// what they pick. A null icon counts as index 0.
int IconIndex(const Node* icon) { return icon ? framework::DisplayGameObjects::GetIndexInParent(icon) : 0; }

eng::LayerMask UiLayer() { return eng::LayerMask::FromNames({"UI"}); }

}  // namespace

// ---- the decorated object

void BaseDecorateItem::Describe(eng::Type<BaseDecorateItem>& type) {
    // Only the two rig slots are fields of the template; the other references are looked up in
    // OnWake.
    type.Field("colorSlot", &BaseDecorateItem::colorSlot).Field("patternSlot", &BaseDecorateItem::patternSlot);
}

// Each child may be absent: its reference then stays null, and the popup's methods test for that
// before use.
void BaseDecorateItem::OnWake() {
    stickerContainer = node()->Find("StickerContainer");
    mainPaint = node()->FindBelow<gameplay::RenderTexturePainter>(true);
    if (Node* base = node()->Find("BaseDisplay")) baseDisplay = base->Get<eng::SpriteView>();
    if (Node* over = node()->Find("Pattern")) pattern = over->Get<eng::SpriteView>();
}

// ---- the popup

void BaseDecoratePopupController::Describe(eng::Type<BaseDecoratePopupController>& type) {
    type.Base<framework::BasePopUp>()
        .Field("messageKey", &BaseDecoratePopupController::messageKey)
        .Field("defaultBgColorIndex", &BaseDecoratePopupController::defaultBgColorIndex)
        .Field("defaultPenColorIndex", &BaseDecoratePopupController::defaultPenColorIndex)
        .Field("defaultPatternIndex", &BaseDecoratePopupController::defaultPatternIndex)
        .Field("baseColorPath", &BaseDecoratePopupController::baseColorPath)
        .Field("colorMat", &BaseDecoratePopupController::colorMat)
        .Field("patternPath", &BaseDecoratePopupController::patternPath)
        .Field("stickerPath", &BaseDecoratePopupController::stickerPath)
        .Handler("ClearAll", &BaseDecoratePopupController::ClearAll)
        .Handler("AddSticker", &BaseDecoratePopupController::AddSticker)
        .Handler("ShowSecondBar", &BaseDecoratePopupController::ShowSecondBar);
}

void BaseDecoratePopupController::OnWake() {
    penColors = kPenColors;
    _hsvs = kPresets;
    baseDecorateItem = node()->FindBelow<BaseDecorateItem>(true);
    secondContent = node()->Find("Content/BottomUI/ScrollBar/Viewport/Content");
    pencilIcons = node()->Find("Content/SecondIcons/PencilIcons");
    patternIcons = node()->Find("Content/SecondIcons/PatternIcons");
    colorIcons = node()->Find("Content/SecondIcons/ColorIcons");
    stickerIcons = node()->Find("Content/SecondIcons/StickerIcons");
    handTip = node()->Find("Content/HandUITip");
    // This order must match the first bar's buttons, since Wire pairs them by index: button 1
    // opens colorIcons, button 2 patternIcons. Wire reads the list, so it has to be filled before
    // that call.
    secondIcons = {pencilIcons, colorIcons, patternIcons, stickerIcons};
    Wire();
}

void BaseDecoratePopupController::Wire() {
    if (Node* close = node()->Find("Content/CloseBtn"))
        if (auto* press = close->Get<framework::UITouchScale>()) {
            // Listeners already on the button are dropped first, so that one tap closes once and
            // through Close() alone. The same is done for the bar and icon buttons below.
            press->onTouchClick.RemoveAllListeners();
            press->onTouchClick.Add(this, [this] { Close(); });
        }
    auto buttons = [](Node* root) {
        return root ? root->FindAllBelow<gameplay::ToolIconButton>(true) : std::vector<gameplay::ToolIconButton*>{};
    };
    auto first = buttons(node()->Find("Content/BottomUI/FirstBar"));
    for (size_t i = 0; i < first.size(); ++i) {
        first[i]->onClickEvent().RemoveAllListeners();
        // The last button is tested first, so it clears whatever the count. With five buttons, 0
        // to 3 open the four bars and 4 clears; with four, button 3 would clear and the sticker
        // bar would have no button.
        if (i + 1 == first.size()) {
            first[i]->onClickEvent().Add(this, [this] { ClearAll(); });
        } else if (i < secondIcons.size()) {
            Ref<Node> bar = secondIcons[i];
            first[i]->onClickEvent().Add(this, [this, bar] { ShowSecondBar(bar.get()); });
        }
    }
    // Wires every icon of a bar to one method of the popup. The icon is kept as a Ref and tested
    // at the tap, because the listener can outlive the icon's node.
    auto each = [&](Node* bar, auto action) {
        for (auto* button : buttons(bar)) {
            Ref<Node> icon(button->node());
            button->onClickEvent().RemoveAllListeners();
            button->onClickEvent().Add(this, [this, icon, action] {
                if (icon) (this->*action)(icon.get());
            });
        }
    };
    // The cast picks the overload that takes a node; the one with an index and a sound flag has
    // the same name. AddSticker has a single form and needs no cast.
    each(pencilIcons.get(),
         static_cast<void (BaseDecoratePopupController::*)(Node*)>(&BaseDecoratePopupController::ChangePenColor));
    each(colorIcons.get(),
         static_cast<void (BaseDecoratePopupController::*)(Node*)>(&BaseDecoratePopupController::ChangeBgColor));
    each(patternIcons.get(),
         static_cast<void (BaseDecoratePopupController::*)(Node*)>(&BaseDecoratePopupController::ChangePattern));
    each(stickerIcons.get(), &BaseDecoratePopupController::AddSticker);
    for (auto& bar : secondIcons)
        if (bar) bar->Activate(false);
}

eng::Routine BaseDecoratePopupController::Opening() {
    // The view is set before the base's opening is awaited, so that the base finds it in place
    // from its first step.
    if (auto* page = framework::GamePageManager::gamePageInstance.get()) checkViewLoaded = page->baseGameViewController;
    co_await BasePopUp::Opening();
}

void BaseDecoratePopupController::OnStart() {
    BasePopUp::OnStart();
    Reset();
}

// The defaults are applied without praise, both at the start and after a confirmed clear. With the
// header's values that means background 14, pen 0 and pattern -1, which is no pattern.
void BaseDecoratePopupController::Reset() {
    ChangeBgColor(defaultBgColorIndex, false);
    ChangePenColor(defaultPenColorIndex, false);
    ChangePattern(defaultPatternIndex, false);
}

// The popup opens on the pens, so the child can paint at once and the hand tip gets its turn.
void BaseDecoratePopupController::OnShow() {
    BasePopUp::OnShow();
    ShowSecondBar(pencilIcons.get());
}

void BaseDecoratePopupController::OnClose() {
    BasePopUp::OnClose();
    // A key of "Cake", for example, reports "OnCakeDone". An empty key reports nothing.
    if (!messageKey.empty()) ReportToGameView("On" + messageKey + "Done", this);
}

void BaseDecoratePopupController::Praise() {
    if (auto* page = framework::GamePageManager::gamePageInstance.get()) page->PlayRandomSound();
}

// ---- choices

void BaseDecoratePopupController::ChangePenColor(Node* icon) { ChangePenColor(IconIndex(icon), true); }
void BaseDecoratePopupController::ChangeBgColor(Node* icon) { ChangeBgColor(IconIndex(icon), true); }
void BaseDecoratePopupController::ChangePattern(Node* icon) { ChangePattern(IconIndex(icon), true); }

// An index outside the table, or a missing drawing surface, leaves the pen as it was; a tap is
// praised all the same.
void BaseDecoratePopupController::ChangePenColor(int index, bool sound) {
    if (baseDecorateItem && baseDecorateItem->mainPaint && index >= 0 && index < static_cast<int>(penColors.size())) {
        baseDecorateItem->mainPaint->paintType = gameplay::RenderTexturePainter::PaintType::DrawLine;
        baseDecorateItem->mainPaint->SetPenColor(penColors[index]);
    }
    if (sound) Praise();
}

// Three ways to change the background, tried in order: a picture from the path, a slot of the rig,
// then the material's preset. Only the first that is set up is used. The picture arrives later, so
// the callback holds a Ref to the view and changes it only if both view and picture exist. The
// range is checked here just for the presets; path and slot get the index as it is.
void BaseDecoratePopupController::ChangeBgColor(int index, bool sound) {
    BaseDecorateItem* item = baseDecorateItem.get();
    if (!baseColorPath.empty()) {
        Ref<eng::SpriteView> view = item ? item->baseDisplay : Ref<eng::SpriteView>();
        StartRoutine(SpriteLoader::LoadTexture(SpriteLoader::ResourceType::StreamingAssets,
                                               baseColorPath + std::to_string(index) + ".png",
                                               [view](std::shared_ptr<eng::Sprite> sprite) {
                                                   if (view && sprite) view->sprite = sprite;
                                               }));
    } else if (item && item->colorSlot) {
        item->colorSlot->SetDisplayIndex(index);
    } else if (colorMat && index >= 0 && index < static_cast<int>(_hsvs.size())) {
        colorMat->SetFloat("_Hue", _hsvs[index].h);
        colorMat->SetFloat("_Saturation", _hsvs[index].s);
        colorMat->SetFloat("_Value", _hsvs[index].v);
    }
    if (sound) Praise();
}

// An index of -1 means no pattern: the picture is taken away, or -1 is passed to the slot, and the
// method returns without praise. Pattern files are numbered from 1 while icons count from 0, so
// icon 0 loads patternPath + "1.png".
void BaseDecoratePopupController::ChangePattern(int index, bool sound) {
    BaseDecorateItem* item = baseDecorateItem.get();
    if (!patternPath.empty()) {
        if (index == -1) {
            if (item && item->pattern) item->pattern->sprite = nullptr;
            return;
        }
        StartRoutine(LoadSpriteAndReplace(patternPath + std::to_string(index + 1) + ".png",
                                          item ? item->pattern : Ref<eng::SpriteView>(), nullptr));
    } else if (item && item->patternSlot) {
        item->patternSlot->SetDisplayIndex(index);
        if (index == -1) return;
    }
    if (sound) Praise();
}

// ---- the bars

Node* BaseDecoratePopupController::shownBar() const {
    // Null until the first bar is shown. ShowSecondBar keeps this true by moving the old bar out
    // before the new one comes in.
    return secondContent && secondContent->childCount() > 0 ? secondContent->child(0) : nullptr;
}

// Swaps the bar in the scroll area and sets the finger's mode to match. Showing the bar that is
// already there skips the swap but replays the slide and resets the scroll.
void BaseDecoratePopupController::ShowSecondBar(Node* bar) {
    if (!bar || !secondContent) return;
    if (Node* old = shownBar(); old && old != bar) {
        // The old bar goes back under the popup's root. If it stayed, it would remain child 0 and
        // shownBar() would still name it, leaving the finger in the old mode.
        old->SetParent(node(), false);
        old->SetAnchorOffset({2000, 2000});
        old->Activate(false);
    }
    bar->Activate(true);
    bar->SetParent(secondContent.get(), false);
    bar->SetLocalScale({1, 1, 1});
    // The bar starts 30% of its width to the side and slides to 0: a bar 1000 wide starts at 300.
    // The scrolled content takes the bar's width and goes back to its start, so a scroll left from
    // the last bar doesn't carry over.
    const float width = bar->rectSize().x;
    bar->SetAnchorOffset({0.3f * width, 0});
    secondContent->SetSizeOffset({width, secondContent->sizeOffset().y});
    secondContent->SetAnchorOffset({0, 0});
    tween::StopAll(bar);
    tween::AnchorPosX(bar, 0, 1).After(0.1f).Eased(tween::Ease::OutBack);
    // A finger already down when the bar changes is no stroke; OnFrame waits for a new touch.
    painting_ = false;
    if (bar == pencilIcons.get()) {
        SetStickerColliders(false);
        if (handTip) {
            handTip->Activate(true);
            // The hand removes itself when its repeats end, and opening another bar removes it
            // sooner. The Ref lets the end of the tween find out that it has already gone.
            Ref<Node> hand = handTip;
            tween::AnchorPos(hand.get(), hand->anchorOffset() + eng::vec2(50, 50), 0.85f).Repeat(4).Done([hand] {
                if (hand) eng::Destroy(hand.get());
            });
        }
    } else {
        SetStickerColliders(true);
        if (handTip) eng::Destroy(handTip.get());
    }
}

void BaseDecoratePopupController::SetStickerColliders(bool on) {
    if (!baseDecorateItem || !baseDecorateItem->stickerContainer) return;
    for (auto* collider : baseDecorateItem->stickerContainer->FindAllBelow<eng::Collider>(true))
        collider->SetEnabled(on);
}

// ---- painting

bool BaseDecoratePopupController::OnDecoration(vec3 world) const {
    // Asks for a collider on the layer at this point; z is dropped, so depth plays no part.
    eng::QueryFilter filter;
    filter.mask = UiLayer();
    return eng::Physics::AtPoint(eng::vec2(world), filter) != nullptr;
}

// Extends the stroke while a touch begun on this bar is held over the object, and ends it in every
// other case. Sliding off the object ends the line but leaves painting_ on, so the same finger
// paints a new line when it comes back.
void BaseDecoratePopupController::OnFrame() {
    if (!baseDecorateItem || !baseDecorateItem->mainPaint || shownBar() != pencilIcons.get()) return;
    gameplay::RenderTexturePainter* paint = baseDecorateItem->mainPaint.get();
    gameplay::PointerFrame pointer = gameplay::PollPointer(world());
    // While the question to clear is up nothing paints, and the finger that answers it is no
    // stroke: painting starts again only with a new touch.
    if (asking_) {
        painting_ = false;
        paint->EndDraw();
        return;
    }
    if (pointer.wentDown) painting_ = true;
    const eng::Camera* camera = eng::Camera::MainOf(world());
    if (painting_ && pointer.held && !pointer.wentUp && camera) {
        const eng::Input& input = eng::Input::Of(world());
        eng::vec2 p = input.pointerPosition();
        // The y is turned over for the camera and the painter: on a screen 1080 high, a pointer y
        // of 100 becomes 980.
        vec3 screen(p.x, input.screen().size.y - p.y, 0);
        if (OnDecoration(camera->ScreenToWorld(eng::vec2(screen)))) {
            paint->Drawing(screen, nullptr, false);
            return;
        }
    }
    paint->EndDraw();
}

// ---- stickers

void BaseDecoratePopupController::AddSticker(Node* icon) {
    if (!icon || !baseDecorateItem || !baseDecorateItem->stickerContainer) return;
    Node* stickers = baseDecorateItem->stickerContainer.get();
    // The limit counts the container's children, so a sticker still shrinking away after a drop
    // takes up a place until it is destroyed.
    if (stickers->childCount() >= kMaxStickers) {
        framework::PlayUiSound("UI/Error", 0.2f);
        return;
    }
    Praise();
    const int index = IconIndex(icon);
    Praise();
    Node* face = icon->Find("Icon");
    auto* look = face ? face->Get<eng::ui::Image>() : nullptr;
    std::shared_ptr<eng::Sprite> picture = look ? look->sprite : nullptr;
    Node* sticker = Node::Create(picture ? picture->name : "sticker", stickers);
    sticker->SetLocalPosition({0, 1, -0.2f});
    // Grows from nothing to 0.8, the resting size that dragging and dropping also restore; change
    // them together.
    sticker->SetLocalScale(vec3(0));
    tween::Scale(sticker, 0.8f, 0.3f).Eased(tween::Ease::OutBack);
    auto* view = sticker->Add<eng::SpriteView>();
    view->drawLayer = "UI";
    view->drawOrder = 0;
    if (stickerPath.empty())
        view->sprite = picture;
    else
        StartRoutine(
            LoadSpriteAndReplace(stickerPath + std::to_string(index) + ".png", Ref<eng::SpriteView>(view), nullptr));
    auto* box = sticker->Add<eng::BoxCollider>();
    box->isTrigger = true;
    // Pixels to world units: a picture 200 wide at 100 pixels per unit gets a box 2 wide. The
    // icon's picture gives the size even when stickerPath loads another one.
    if (picture) box->size = picture->size() / picture->pixelsPerUnit;
    auto* drag = sticker->Add<SpriteDrag>();
    drag->dragCheckKGUI = false;
    drag->dragOffsetZ = -1;
    drag->isDragOriginPoint = true;
    drag->dragOffset = {-0.25f, 0.25f};
    drag->OnDragAction.Add(this, [this](SpriteDrag* d) { OnStickerDrag(d); });
    drag->OnEndDragAction.Add(this, [this](SpriteDrag* d) { OnStickerDrop(d); });
    // A sticker added while the pens are out waits with the others.
    if (shownBar() == pencilIcons.get()) box->SetEnabled(false);
}

void BaseDecoratePopupController::OnStickerDrag(SpriteDrag* drag) {
    Node* sticker = drag->node();
    const eng::Input& input = eng::Input::Of(world());
    // The x is a fraction of the screen's width, so the flip works alike at all resolutions; max()
    // keeps a zero width from dividing.
    const float x = input.pointerPosition().x / std::max(1, eng::Screen::width());
    auto it =
        std::find_if(stickerLastX_.begin(), stickerLastX_.end(), [&](auto& e) { return e.first.get() == sticker; });
    if (it == stickerLastX_.end()) {
        stickerLastX_.emplace_back(Ref<Node>(sticker), x);
        it = std::prev(stickerLastX_.end());
    }
    auto* view = sticker->Get<eng::SpriteView>();
    // The picture turns to face the way it moves, once a step exceeds 1% of the width. From 0.50
    // to 0.48 flips it. The last x is renewed on each call, so a slow drag in steps of 0.005 never
    // flips, and neither does the first call, which compares x with itself.
    if (std::abs(x - it->second) > 0.01f && view) view->flipX = x < it->second;
    it->second = x;
    if (OnDecoration(sticker->position())) {
        sticker->SetLocalScale({0.8f, 0.8f, 1});
        if (view) view->color = eng::Color::White();
    } else {
        // Off the object the sticker turns grey and trembles, a hint that it would go if dropped
        // here. The sine is added to the present scale, and the fixed 0.8 above or in
        // OnStickerDrop ends the drift.
        const float wobble = 0.1f * std::sin(static_cast<float>(world().time().frameNumber));
        vec3 s = sticker->localScale();
        sticker->SetLocalScale({s.x + wobble, s.y + wobble, s.z});
        if (view) view->color = eng::Color(0.5f, 0.5f, 0.5f, 1);
    }
}

void BaseDecoratePopupController::OnStickerDrop(SpriteDrag* drag) {
    Node* sticker = drag->node();
    sticker->SetLocalScale({0.8f, 0.8f, 1});
    if (auto* view = sticker->Get<eng::SpriteView>()) view->color = eng::Color::White();
    // Entries whose sticker has been destroyed, by a clear for instance, are swept out along with
    // this one.
    std::erase_if(stickerLastX_, [&](auto& e) { return !e.first || e.first.get() == sticker; });
    if (OnDecoration(sticker->position())) return;
    // The drag goes first, so the sticker can't be caught again while it shrinks. The node's delay
    // equals the tween's 0.8 s, so it vanishes at size 0.
    eng::Destroy(drag);
    tween::Scale(sticker, 0, 0.8f).Eased(tween::Ease::InBack);
    eng::Destroy(sticker, 0.8f);
}

// ---- clearing

void BaseDecoratePopupController::ClearAll() {
    if (asking_) return;
    auto* dialog = framework::ConfirmPopUpController::CreateAlert();
    if (!dialog) return;
    // Set only once there is a dialog: it stops painting and a second question, and only the
    // answer takes it back.
    asking_ = true;
    if (dialog->txtInfo) dialog->txtInfo->fontSize += 5;
    // The answer may come after the popup has gone, so the callback holds a Ref and tests it
    // before touching anything.
    Ref<BaseDecoratePopupController> self(this);
    dialog->Show("Delete it?", [self](bool yes) {
        if (!self) return;
        self->asking_ = false;
        if (!yes) return;
        self->Reset();
        BaseDecorateItem* item = self->baseDecorateItem.get();
        if (!item) return;
        if (item->mainPaint) item->mainPaint->ClearCanvas();
        if (Node* stickers = item->stickerContainer.get())
            for (auto& sticker : stickers->children()) eng::Destroy(sticker.get());
    });
}

}  // namespace minigames
