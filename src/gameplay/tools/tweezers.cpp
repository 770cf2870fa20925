/*
 * Two separate components share this code. In TweezerLogic the overloads of AddItem narrow down to
 * the one that takes a sprite; those given a view or an image read the sprite from it. In
 * TweezerPlate a slot counts as free while its image has no sprite, so AddSpriteToPlate fills the
 * tray by setting sprites and ClearAllSprite frees it by removing them. Show and Hide move the
 * same anchored x and each stops the other's move first.
 */
#include "gameplay/tools/tweezers.h"

#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "framework/audio/audio_manager.h"

namespace gameplay {

namespace {
// Without an audio manager the sound is skipped.
void Play(const char* path) {
    if (auto* audio = framework::AudioManager::Instance()) audio->PlaySoundEffect(path, 1, 0);
}
}  // namespace

void TweezerLogic::Describe(eng::Type<TweezerLogic>& type) {
    type.Field("tweezerItemImage", &TweezerLogic::tweezerItemImage)
        .Handler("ClearItem", &TweezerLogic::ClearItem)
        .Handler("AddItem", static_cast<void (TweezerLogic::*)(eng::SpriteView*)>(&TweezerLogic::AddItem))
        .Handler("AddItem", static_cast<void (TweezerLogic::*)(eng::ui::Image*)>(&TweezerLogic::AddItem));
}

// Sprite and colour are reset; the tip stays active and keeps its material, angle and scale.
void TweezerLogic::ClearItem() {
    if (!tweezerItemImage) return;
    tweezerItemImage->sprite = nullptr;
    tweezerItemImage->color = eng::Color::Clear();
}

void TweezerLogic::AddItem(const std::shared_ptr<eng::Sprite>& spr) {
    if (!tweezerItemImage) return;
    eng::Node* tip = tweezerItemImage->node();
    // Turns from the angle the tip has now to 30 degrees, which is why the callers run TakePose
    // before this.
    eng::tween::LocalRotate(tip, eng::vec3(0, 0, 30), 0.5f);
    tip->Activate(true);
    tweezerItemImage->sprite = spr;
    tweezerItemImage->SetNativeSize();
    tweezerItemImage->color = eng::Color::White();
}

// Sets the angle at once, so that the picked thing first appears in the tip turned as it lay.
void TweezerLogic::TakePose(eng::Node* from, std::shared_ptr<eng::Material> material) {
    if (!tweezerItemImage) return;
    tweezerItemImage->node()->SetAngles(from->angles());
    tweezerItemImage->material = std::move(material);
}

void TweezerLogic::AddItem(eng::SpriteView* render) {
    if (!render) return;
    TakePose(render->node(), render->material);
    AddItem(render->sprite);
}

void TweezerLogic::AddItem(eng::ui::Image* img) {
    if (!img) return;
    TakePose(img->node(), img->material);
    AddItem(img->sprite);
}

void TweezerLogic::Grow(float scale) {
    if (!tweezerItemImage) return;
    eng::Node* tip = tweezerItemImage->node();
    // Relative to the present scale, so calls add up: from 1, two finished calls with 1.5 give
    // 2.25.
    eng::tween::Scale(tip, tip->localScale() * scale, 0.5f);
}

void TweezerLogic::AddItem(const std::shared_ptr<eng::Sprite>& spr, float scale) {
    AddItem(spr);
    Grow(scale);
}

void TweezerLogic::AddItem(eng::SpriteView* render, float scale) {
    if (!render) return;
    AddItem(render->sprite, scale);
}

void TweezerLogic::AddItem(eng::ui::Image* img, float scale) {
    if (!img) return;
    TakePose(img->node(), img->material);
    AddItem(img->sprite, scale);
}

// The tray ----------------------------------------------------------------------------------

void TweezerPlate::Describe(eng::Type<TweezerPlate>& type) {
    type.Field("startPosX", &TweezerPlate::startPosX)
        .Field("endPosX", &TweezerPlate::endPosX)
        .Handler("Show", &TweezerPlate::ShowHandler)
        .Handler("Hide", &TweezerPlate::HideHandler)
        .Handler("AddImageToPlate", &TweezerPlate::AddImageToPlate)
        .Handler("AddSpriteRendererToPlate", &TweezerPlate::AddSpriteRendererToPlate)
        .Handler("ClearAllSprite", &TweezerPlate::ClearAllSprite);
}

void TweezerPlate::OnFirstFrame() {
    _rectTransform = node();
    // The tray stays off until Show turns it on.
    node()->Activate(false);
}

void TweezerPlate::Show(Done callback) {
    Play("UI/tray_in");
    node()->Activate(true);
    // Drops a Hide still under way, which would otherwise switch the tray off at its end.
    eng::tween::StopAll(node());
    eng::tween::AnchorPosX(node(), endPosX, 0.5f).Eased(eng::tween::Ease::OutBack).Done([callback] {
        if (callback) callback();
    });
}

void TweezerPlate::Hide(Done callback) {
    Play("UI/tray_out");
    eng::tween::StopAll(node());
    // The move's end may come after the tray is gone, and the callback itself may destroy it,
    // hence the reference checked after the callback.
    eng::Ref<eng::Node> tray(node());
    eng::tween::AnchorPosX(node(), startPosX, 0.5f).Eased(eng::tween::Ease::InBack).Done([callback, tray] {
        if (callback) callback();
        if (tray) tray->Activate(false);
    });
}

// The callback comes after both moves, half a second to the tray's middle and half a second of
// hiding. With no object to add nothing happens, and the callback is not called.
void TweezerPlate::AddToPlateAndHide(eng::Node* transform, Done callback) {
    if (!transform) return;
    transform->SetParent(node());
    eng::Ref<TweezerPlate> self(this);
    eng::tween::AnchorPos(transform, {0, 0}, 0.5f).Done([self, callback] {
        if (self) self->Hide(callback);
    });
}

// The order decides which slot fills first: images on the tray's own object come before those of
// its children.
std::vector<eng::ui::Image*> TweezerPlate::Slots() const {
    std::vector<eng::ui::Image*> out = node()->GetAll<eng::ui::Image>();
    for (auto& child : node()->children()) {
        auto below = child->FindAllBelow<eng::ui::Image>(false);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

void TweezerPlate::AddSpriteToPlate(eng::vec3 position, const std::shared_ptr<eng::Sprite>& spr) {
    for (eng::ui::Image* slot : Slots()) {
        if (slot->sprite) continue;
        slot->sprite = spr;
        slot->color = eng::Color::White();
        eng::Node* n = slot->node();
        // Put where the picked thing was, so that the jump starts from there and ends near the
        // slot's own anchor.
        n->SetPosition(position);
        slot->SetNativeSize();
        eng::Random& random = world().decorationRandom();
        // A small random offset, so that the pictures do not all come to rest at the same spot of
        // their slots.
        eng::vec2 rest{static_cast<float>(random.Range(-30, 30)), static_cast<float>(random.Range(-10, 20))};
        eng::tween::AnchorJump(n, rest, 30, 1, 0.5f);
        // A full turn added to the present angle, so the picture ends as it was turned before.
        eng::tween::LocalRotate(n, eng::vec3(0, 0, 360), 0.5f, eng::tween::RotateMode::Beyond).ByAmount();
        return;
    }
}

void TweezerPlate::AddImageToPlate(eng::ui::Image* img) {
    if (img) AddSpriteToPlate(img->node()->position(), img->sprite);
}

void TweezerPlate::AddSpriteRendererToPlate(eng::SpriteView* render) {
    if (render) AddSpriteToPlate(render->node()->position(), render->sprite);
}

void TweezerPlate::ClearAllSprite() {
    for (eng::ui::Image* slot : Slots()) {
        slot->sprite = nullptr;
        slot->color = eng::Color::Clear();
    }
}

}  // namespace gameplay
