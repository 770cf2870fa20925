#pragma once
// Masks clip what a set of materials draws to a rectangle that moves, turns and scales with
// their object: each frame, once everything has moved, they write the rectangle in world units
// into a vector of every material, and the materials' shader ("Mask" for sprites, "UI" for
// graphics) drops what lies outside. Materials are shared through files (materials/*.yaml), so
// the mask and the sprites it clips name the same one.
// - SpriteMask: "_MaskClip", the corners of one rectangle through the object's matrix, so a
//   turned rectangle gives turned corners;
// - UIMask: "_UIClipRect", origin and size, scaled and moved but not turned;
// - SpriteTextureRectMask: "_ClipRect2" (corners of the clip) and "_ClipRect" (the area a mask
//   texture covers, as origin and size with isTextureMask, else as corners), and "_MaskTex".
// The tweeners wipe a mask's rectangle to another (a reveal) and say when they are done.
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace gameplay {

using MaterialList = std::vector<std::shared_ptr<eng::Material>>;

class SpriteMask : public eng::Component {
public:
    static void Describe(eng::Type<SpriteMask>& type);

    eng::Rect maskSize{0, 0, 1, 1};
    MaterialList maskMaterials;
    bool updateAlways = true;  // otherwise the first frame's rectangle stays
    eng::vec4 m_ClipRect{0};

    void UpdateClip();
    void OnFirstFrame() override { UpdateClip(); }
    void OnLateFrame() override {
        if (updateAlways) UpdateClip();
    }
};

class UIMask : public eng::Component {
public:
    static void Describe(eng::Type<UIMask>& type);

    eng::Rect maskSize{0, 0, 1, 1};
    MaterialList maskMaterials;
    eng::vec4 m_rect{0};

    void Clip();
    void OnFirstFrame() override { Clip(); }
    void OnLateFrame() override { Clip(); }
};

class SpriteTextureRectMask : public eng::Component {
public:
    static void Describe(eng::Type<SpriteTextureRectMask>& type);

    eng::Rect maskSize{0, 0, 1, 1};
    eng::Rect textureSize{0, 0, 1, 1};
    MaterialList maskMaterials;
    bool isTextureMask = false;
    eng::vec4 m_TextureRect{0};
    eng::vec4 m_rect{0};
    std::shared_ptr<eng::Texture> maskTexture;

    void Clip();
    void OnFirstFrame() override { Clip(); }
    void OnLateFrame() override { Clip(); }
};

// Tweens the rectangle of the mask M (its own object's when none is set) and raises OnComplete
// at the end; several plays run side by side.
template <class M>
class MaskTweener : public eng::Component {
public:
    static void Describe(eng::Type<MaskTweener>& type) {
        type.Field("targetRect", &MaskTweener::targetRect)
            .Field("tweenTime", &MaskTweener::tweenTime)
            .Field("tweenDelay", &MaskTweener::tweenDelay)
            .Field("mask", &MaskTweener::mask)
            .Field("OnComplete", &MaskTweener::OnComplete)
            .Handler("play", &MaskTweener::PlayHandler);
    }

    eng::Rect targetRect{0, 0, 1, 1};
    float tweenTime = 1;
    float tweenDelay = 0;
    eng::Ref<M> mask;
    eng::Event<> OnComplete;

    // Over tweenTime after tweenDelay, linear.
    eng::tween::Tween play() { return play(tweenTime, eng::tween::Ease::Linear); }
    eng::tween::Tween play(float time, eng::tween::Easing e);
    eng::Rect getMaskRect() const { return mask ? mask->maskSize : eng::Rect{}; }
    void setMaskRect(eng::Rect r) {
        if (mask) mask->maskSize = r;
    }

    void OnFirstFrame() override {
        if (!mask) mask = Get<M>();
    }

private:
    void PlayHandler() { play(); }
};

using SpriteMaskTweener = MaskTweener<SpriteMask>;
using SpriteTextureRectMaskTweener = MaskTweener<SpriteTextureRectMask>;

// The rectangle carried as a colour, so the tween library's four-channel mix moves it.
eng::tween::Tween TweenRect(eng::Object* owner, std::function<eng::Rect()> get, std::function<void(eng::Rect)> set,
                            eng::Rect end, float duration);

template <class M>
eng::tween::Tween MaskTweener<M>::play(float time, eng::tween::Easing e) {
    if (!mask) mask = Get<M>();
    eng::Ref<MaskTweener> self(this);
    return TweenRect(
               this, [self] { return self ? self->getMaskRect() : eng::Rect{}; },
               [self](eng::Rect r) {
                   if (self) self->setMaskRect(r);
               },
               targetRect, time)
        .After(tweenDelay)
        .Eased(std::move(e))
        .Done([self] {
            if (self) self->OnComplete.Invoke();
        });
}

}  // namespace gameplay
