/*
 * Carries a tool icon out of the bar and back, driven from two sides: the drag component's five
 * events, subscribed in OnFirstFrame, and the toolkit's pointer handlers, which also feed the page
 * view. Both sides write m_isDragTool, which makes TakesTouchAt refuse touches while the tool is
 * away and tells OnEndDrag whether a tool or the page was moved. OnFirstFrame has to run before
 * the animations and the mirroring, which start from the place, scale and angles it caches. A
 * handler of a raised event may destroy the tool, so methods that go on afterwards test a Ref to
 * themselves first.
 */
#include "gameplay/tools/base_tool.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"

namespace gameplay {

using eng::Node;
using eng::vec2;
using eng::vec3;
namespace tween = eng::tween;

// The registered names are strings, which a rename in C++ does not follow. OnDragToolBegin uses
// one of them too, "HideTips", for its delayed call.
void BaseTool::Describe(eng::Type<BaseTool>& type) {
    type.Field("keepStatus", &BaseTool::keepStatus)
        .Field("tool_default_Image", &BaseTool::tool_default_Image)
        .Field("tool_bottom_img", &BaseTool::tool_bottom_img)
        .Field("tool_extra_img", &BaseTool::tool_extra_img)
        .Field("tool_used_sprite", &BaseTool::tool_used_sprite)
        .Field("tool_default_go", &BaseTool::tool_default_go)
        .Field("tool_use_go", &BaseTool::tool_use_go)
        .Field("enableClickAnim", &BaseTool::enableClickAnim)
        .Field("jumpHeight", &BaseTool::jumpHeight)
        .Field("rotateAngle", &BaseTool::rotateAngle)
        .Field("canEdgeFlip", &BaseTool::canEdgeFlip)
        .Field("edgeDistance", &BaseTool::edgeDistance)
        .Field("onToolPreStart", &BaseTool::m_OnToolPreStart)
        .Field("onToolStart", &BaseTool::m_OnToolStart)
        .Field("onToolEnd", &BaseTool::m_OnToolEnd)
        .Field("onToolClick", &BaseTool::m_OnToolClick)
        .Field("clickToolSound", &BaseTool::clickToolSound)
        .Field("startDragSound", &BaseTool::startDragSound)
        .Field("startDragVoice", &BaseTool::startDragVoice)
        .Field("dragingToolSound", &BaseTool::dragingToolSound)
        .Field("hoveringToolSound", &BaseTool::hoveringToolSound)
        .Field("endDragSound", &BaseTool::endDragSound)
        .Field("clickToolSoundPath", &BaseTool::clickToolSoundPath)
        .Field("startDragSoundPath", &BaseTool::startDragSoundPath)
        .Field("startDragVoicePath", &BaseTool::startDragVoicePath)
        .Field("dragingToolSoundPath", &BaseTool::dragingToolSoundPath)
        .Field("hoveringToolSoundPath", &BaseTool::hoveringToolSoundPath)
        .Field("endDragSoundPath", &BaseTool::endDragSoundPath)
        .Field("dragDestroyTip", &BaseTool::dragDestroyTip)
        .Field("dragHideTip", &BaseTool::dragHideTip)
        .Field("draggingTip", &BaseTool::draggingTip)
        .Field("draggingTips", &BaseTool::draggingTips)
        .Field("hideDragginTipsTime", &BaseTool::hideDragginTipsTime)
        .Handler("HideTips", &BaseTool::HideTips)
        .Handler("SetDragEnable", &BaseTool::SetDragEnable)
        .Handler("SetTouchEnable", &BaseTool::SetTouchEnable)
        .Handler("CancelDrag", &BaseTool::CancelDrag)
        .Handler("PlayJumpAnim", &BaseTool::PlayJumpAnim)
        .Handler("PlayRotateAnim", &BaseTool::PlayRotateAnim)
        .Handler("ResetAnim", &BaseTool::ResetAnim)
        .Handler("ResetStatus", &BaseTool::ResetStatus)
        .Handler("InitStatus", &BaseTool::InitStatus);
}

void BaseTool::PlayOnce(const std::shared_ptr<eng::SoundClip>& clip, const std::string& path) {
    if (clip)
        framework::AudioManager::Instance()->PlaySoundEffect(clip, 1, 0);
    else if (!path.empty())
        framework::AudioManager::Instance()->PlaySoundEffect(path, 1, 0);
}

// Uses PlayMusic even for a sound played once, since that call returns a key; StopDragSound needs
// the key of the looping one.
std::string BaseTool::PlayKeyed(const std::shared_ptr<eng::SoundClip>& clip, const std::string& path, bool loop) {
    if (clip) return framework::AudioManager::Instance()->PlayMusic(clip, 1, loop, false);
    if (!path.empty()) return framework::AudioManager::Instance()->PlayMusic(path, 1, loop, false);
    return {};
}

// Several paths end a drag and may call this in turn. The key is cleared on the first call, so
// later ones return at once. IsInited is asked because OnDestroyed can run when the audio manager
// is not up.
void BaseTool::StopDragSound() {
    if (m_dragingToolSoundId.empty()) return;
    if (framework::AudioManager::IsInited()) framework::AudioManager::Instance()->StopMusicByGUID(m_dragingToolSoundId);
    m_dragingToolSoundId.clear();
}

// An override must call this before it uses m_drag or the cached values, as CollisionTriggerTool
// does.
void BaseTool::OnFirstFrame() {
    if (tool_default_Image) {
        Node* picture = tool_default_Image->node();
        m_cacheDefaultPos = vec3(picture->anchorOffset(), 0);
        m_cacheToolScale = picture->localScale();
        m_cacheDefaultRotate = picture->localAngles();
        m_tool_default_sprite = tool_default_Image->sprite;
    }
    m_pageView = node()->parent() ? node()->parent()->FindAbove<framework::PageView>() : nullptr;
    m_drag = Get<KGUIDrag>();
    // OnDestroyed removes these listeners by index, so the order and the number of entries here
    // must match the code there.
    if (m_drag) {
        // Through the virtual operations, so a tool's own class hears them.
        dragListeners_ = {
            m_drag->OnBeginDragAction.Add(this, [this](KGUIDrag* d, PointerData* p) { OnDragToolBegin(d, p); }),
            m_drag->OnEndDragAction.Add(this, [this](KGUIDrag* d, PointerData* p) { OnDragToolEnd(d, p); }),
            m_drag->OnDragAction.Add(this, [this](KGUIDrag* d, PointerData* p) { OnDragTool(d, p); }),
            m_drag->OnTweenOverAction.Add(this, [this](KGUIDrag* d) { OnDragToolTweenOver(d); }),
            m_drag->OnTweenStartAction.Add(this, [this](KGUIDrag* d) { OnDragToolTweenStart(d); }),
        };
    }
    // m_draggingTips is the working copy: a subclass adds and removes markers in it as its targets
    // change, and the tip loops run over it.
    if (!draggingTips.empty()) m_draggingTips = draggingTips;
}

void BaseTool::OnDestroyed() {
    // The size differs from 5 when OnFirstFrame has not run or found no drag; then there is
    // nothing to remove.
    if (m_drag && dragListeners_.size() == 5) {
        m_drag->OnBeginDragAction.Remove(dragListeners_[0]);
        m_drag->OnEndDragAction.Remove(dragListeners_[1]);
        m_drag->OnDragAction.Remove(dragListeners_[2]);
        m_drag->OnTweenOverAction.Remove(dragListeners_[3]);
        m_drag->OnTweenStartAction.Remove(dragListeners_[4]);
    }
    dragListeners_.clear();
    // A tool that goes while dragged takes its looping sound with it.
    StopDragSound();
}

void BaseTool::SetPicture(const std::shared_ptr<eng::Sprite>& sprite) {
    if (!tool_default_Image) return;
    tool_default_Image->sprite = sprite;
    tool_default_Image->SetNativeSize();
}

// The order matters to handlers: onToolPreStart is raised before anything has changed, onToolStart
// once the pictures are swapped and the sounds are running.
void BaseTool::OnDragToolBegin(KGUIDrag* drag, PointerData*) {
    eng::Ref<BaseTool> self(this);
    m_OnToolPreStart.Invoke();
    if (!self) return;
    // This hint serves for one pick-up only: it is destroyed, and the cleared reference skips the
    // block at later drags.
    if (dragDestroyTip) {
        eng::Destroy(dragDestroyTip.get());
        dragDestroyTip = nullptr;
    }
    if (draggingTip) draggingTip->Activate(true);
    if (dragHideTip) dragHideTip->Activate(false);
    if (!draggingTips.empty())
        for (auto& tip : m_draggingTips)
            if (tip) tip->Activate(true);
    if (tool_used_sprite) SetPicture(tool_used_sprite);
    if (tool_bottom_img) {
        tween::StopAll(tool_bottom_img.get());
        tween::Fade(tool_bottom_img.get(), 0, 0.5f);
    }
    if (tool_default_go) tool_default_go->Activate(false);
    if (tool_use_go) tool_use_go->Activate(true);
    // The extra picture is left behind in the icon's former parent instead of travelling with the
    // drag; OnDragToolTweenOver takes it back.
    if (tool_extra_img && drag && drag->prevParent()) tool_extra_img->node()->SetParent(drag->prevParent(), true);
    m_isDragTool = true;
    PlayOnce(startDragSound, startDragSoundPath);
    // Stops a loop left from an earlier drag before its key is overwritten. With the key lost,
    // nothing here could stop that sound.
    StopDragSound();
    m_dragingToolSoundId = PlayKeyed(dragingToolSound, dragingToolSoundPath, true);
    PlayKeyed(startDragVoice, startDragVoicePath, false);
    ++m_VoiceTime;
    startDragVoice = nullptr;  // the voice speaks at the first pick-up only
    startDragVoicePath.clear();
    m_OnToolStart.Invoke();
    if (!self) return;
    if (hideDragginTipsTime > 0) {
        // Drops the timer of an earlier drag, which would hide this drag's tips too soon. With a
        // delay of 3, pick-ups at 0 s and 2 s hide the tips at 5 s, not at 3 s.
        CancelCalls("HideTips");
        CallLater("HideTips", hideDragginTipsTime);
    }
}

void BaseTool::HideTips() {
    if (draggingTip) draggingTip->Activate(false);
    if (!draggingTips.empty())
        for (auto& tip : m_draggingTips)
            if (tip) tip->Activate(false);
}

// Turns screen pixels into design pixels, so that distances set by the author mean the same at
// different resolutions: 30 pixels at scale 1.5 give 20. A scale of zero or less leaves the value
// as it is.
float BaseTool::DesignPixels(float screenPixels) const {
    float scale = eng::Input::Of(world()).screen().scale();
    return scale > 0 ? screenPixels / scale : screenPixels;
}

void BaseTool::OnDragTool(KGUIDrag*, PointerData* data) { FlipTool(data); }

// Returns without a default picture because m_cacheToolScale is then still zero, and applying it
// would shrink the other two objects to nothing.
void BaseTool::SetPictureScale(vec3 scale) {
    if (!tool_default_Image) return;
    tool_default_Image->node()->SetLocalScale(scale);
    if (tool_default_go) tool_default_go->SetLocalScale(scale);
    if (tool_use_go) tool_use_go->SetLocalScale(scale);
}

// Between the two edge strips the last direction is kept, so the icon does not flicker back when
// it leaves an edge. With a screen 2160 wide at scale 2 and edgeDistance 20, the icon is mirrored
// below x = 20 and turned back above x = 1060, in design pixels.
void BaseTool::FlipTool(PointerData* data) {
    if (!canEdgeFlip || !data) return;
    float x = DesignPixels(data->position.x);
    float width = DesignPixels(eng::Input::Of(world()).screen().size.x);
    if (x < edgeDistance)
        SetPictureScale({-m_cacheToolScale.x, m_cacheToolScale.y, m_cacheToolScale.z});
    else if (x > width - edgeDistance)
        SetPictureScale(m_cacheToolScale);
}

void BaseTool::OnDragToolEnd(KGUIDrag* drag, PointerData*) {
    HideTips();
    if (m_pageView) {
        // Still away until it is back in the bar; one that does not go back is home already.
        m_isDragTool = drag && drag->m_isBacking;
        // Going to the current page settles the bar, which may have been moved a little before the
        // drag took over.
        m_pageView->GotoPage(m_pageView->currentPage(), true);
    } else {
        m_isDragTool = false;
    }
    eng::Ref<BaseTool> self(this);
    m_OnToolEnd.Invoke();
    if (self) StopDragSound();
}

void BaseTool::OnDragToolTweenStart(KGUIDrag*) { PlayOnce(endDragSound, endDragSoundPath); }

// Runs when the icon has arrived back in the bar and undoes the changes of OnDragToolBegin. The
// default sprite is put back only if a used one had replaced it. Clearing m_isDragTool lets the
// tool take touches again.
void BaseTool::OnDragToolTweenOver(KGUIDrag*) {
    if (tool_used_sprite) SetPicture(m_tool_default_sprite);
    if (tool_default_go) tool_default_go->Activate(true);
    if (tool_use_go) tool_use_go->Activate(false);
    if (tool_bottom_img) tween::Fade(tool_bottom_img.get(), 1, 0.5f);
    if (tool_extra_img) {
        tool_extra_img->node()->SetParent(node(), true);
        tool_extra_img->node()->SetAsFirstSibling();
    }
    m_isDragTool = false;
}

// Remembers the frame of the move so that OnPointerClick can tell a fresh delta from one left over
// from an earlier frame.
void BaseTool::OnDragMove(PointerData& data) {
    lastMoveFrame_ = world().time().frameNumber;
    OnDrag(data);
}

// The drag marks every press as dragging, so on a draggable tool the two distances decide: the
// finger's move in the frame of the release, and the way from the press.
void BaseTool::OnPointerClick(PointerData& data) {
    // A finger that rested before it was lifted has a delta from an older frame; it counts as no
    // movement.
    vec2 lastMove = lastMoveFrame_ == world().time().frameNumber ? data.delta : vec2(0);
    // Both limits are in design pixels. At scale 2, a release 20 screen pixels from the press (10)
    // with a last move of 2 (1) is a tap; a release 30 away (15) is not.
    bool tap = !data.dragging || (DesignPixels(glm::length(lastMove)) < 1.1f &&
                                  DesignPixels(glm::length(data.position - data.pressedAt)) < 12);
    eng::Ref<BaseTool> self(this);
    if (tap) {
        // The jump disables the drag until it ends, so the enabled() test also keeps a second tap
        // from starting another jump over the first.
        if (m_drag && m_drag->enabled() && enableClickAnim) PlayJumpAnim();
        PlayKeyed(clickToolSound, clickToolSoundPath, false);
        OnClickTool();
    }
    if (self && m_pageView) m_pageView->OnDragEnd(data);
}

void BaseTool::OnClickTool() { m_OnToolClick.Invoke(); }

// A second begin before the end is ignored, so the page view gets one begin for one swipe.
void BaseTool::OnBeginDrag(PointerData& data) {
    if (m_isDown) return;
    m_isDown = true;
    if (m_pageView) m_pageView->OnDragBegin(data);
}

// The page follows the finger only as long as the drag component has not picked the tool up. From
// then on the moves belong to the tool, and m_isDragTool records that for OnEndDrag.
void BaseTool::OnDrag(PointerData& data) {
    if (!m_isDown) return;
    m_isDragTool = false;
    if (m_drag) {
        if (!m_drag->isDragging() && m_pageView) m_pageView->OnDragMove(data);
        m_isDragTool = m_drag && m_drag->isDragging();
    } else if (m_pageView) {
        m_pageView->OnDragMove(data);
    }
}

void BaseTool::OnEndDrag(PointerData& data) {
    if (m_pageView) {
        if (m_isDragTool)
            m_pageView->GotoPage(m_pageView->currentPage(), true);
        else
            m_pageView->OnDragEnd(data);
    }
    m_isDown = false;
}

bool BaseTool::TakesTouchAt(vec2, vec3) const { return !m_isDragTool; }

// Four steps of 0.1 s: with jumpHeight 25 the picture goes up 25, down, up 12.5 and down. It
// starts from the cached height rather than the present one, so repeated jumps do not drift. Tool
// and drag are disabled meanwhile and enabled again at the end; both are held by Ref because
// either may be gone by then.
void BaseTool::PlayJumpAnim() {
    if (!tool_default_Image) return;
    Node* picture = tool_default_Image->node();
    eng::Ref<KGUIDrag> drag = m_drag;
    if (drag) drag->SetEnabled(false);
    SetEnabled(false);
    float y = m_cacheDefaultPos.y;
    eng::Ref<BaseTool> self(this);
    auto jump = tween::Sequence::Make(picture);
    jump.Add(tween::AnchorPosY(picture, y + jumpHeight, 0.1f))
        .Add(tween::AnchorPosY(picture, y, 0.1f))
        .Add(tween::AnchorPosY(picture, y + jumpHeight * 0.5f, 0.1f))
        .Add(tween::AnchorPosY(picture, y, 0.1f))
        .Ended([self, drag] {
            if (drag) drag->SetEnabled(true);
            if (self) self->SetEnabled(true);
        });
    if (tool_bottom_img) {
        eng::ui::Image* bottom = tool_bottom_img.get();
        auto blink = tween::Sequence::Make(bottom);
        for (float alpha : {0.2f, 1.0f, 0.2f, 1.0f}) blink.Add(tween::Fade(bottom, alpha, 0.1f));
    }
}

// Lifts the picture, turns it to rotateAngle, then swings it without end between that angle and
// its negative, 15 and -15 by default. The swing starts in Done so that it sets out from the full
// angle. ResetAnim stops it; the StopAll here keeps a repeated call from stacking swings.
void BaseTool::PlayRotateAnim() {
    if (tool_default_Image) {
        Node* picture = tool_default_Image->node();
        tween::StopAll(picture);
        tween::AnchorPosY(picture, m_cacheDefaultPos.y + jumpHeight, 0.5f);
        float angle = rotateAngle;
        tween::LocalRotate(picture, vec3(0, 0, angle), 0.25f).Done([picture, angle] {
            tween::LocalRotate(picture, vec3(0, 0, -angle), 0.5f)
                .Eased(tween::Ease::Linear)
                .Repeat(-1, tween::RepeatMode::Mirror);
        });
    }
    if (tool_bottom_img) {
        tween::StopAll(tool_bottom_img.get());
        tween::Fade(tool_bottom_img.get(), 0, 0.5f);
    }
}

// StopAll comes first, since the endless swing of PlayRotateAnim would otherwise go on pulling
// against the tweens back to the cached pose.
void BaseTool::ResetAnim() {
    if (tool_default_Image) {
        Node* picture = tool_default_Image->node();
        tween::StopAll(picture);
        tween::AnchorPos(picture, vec2(m_cacheDefaultPos), 0.5f);
        tween::LocalRotate(picture, m_cacheDefaultRotate, 0.25f);
        tween::Scale(picture, m_cacheToolScale, 0.5f);
    }
    if (tool_bottom_img) {
        tween::StopAll(tool_bottom_img.get());
        tween::Fade(tool_bottom_img.get(), 1, 0.5f);
    }
}

void BaseTool::SetDragEnable(bool value) {
    if (!m_drag) return;
    m_drag->SetCanDrag(value);
    if (value) return;
    // With m_isDown cleared, further moves of the same press are ignored by OnDrag until a new
    // begin.
    m_isDown = false;
    m_isDragTool = false;
    StopDragSound();  // a tool stopped mid-drag would otherwise loop its sound on
}

void BaseTool::SetTouchEnable(bool value) {
    if (auto* graphic = Get<eng::ui::Graphic>()) graphic->takesTouches = value;
}

bool BaseTool::GetTouchEnable() const {
    auto* graphic = Get<eng::ui::Graphic>();
    return graphic && graphic->takesTouches;
}

// Does nothing unless a drag is under way. SetDragEnable(false) first clears the press state and
// stops the loop; then the icon is sent home. Dragging is not switched on again here.
void BaseTool::CancelDrag() {
    if (!m_drag || !m_drag->isDragging()) return;
    SetDragEnable(false);
    m_drag->BackPosition();
}

// An upward drag within 60 degrees of straight up.
bool BaseTool::DragValidCheck(PointerData* data) {
    if (!data) return false;
    // The vector runs from the finger back to the press, and the negative factor below turns the
    // sign round. A drag straight up by 100 gives (0, -100), atan2 of -90 degrees and an angle of
    // 90, which passes; one straight to the right gives -180 and fails. The last move must also go
    // up, so a finger already coming back down is refused.
    vec2 d = data->pressedAt - data->position;
    float angle = std::atan2(d.y, d.x) * -57.29578f;
    return angle > 30 && angle < 150 && data->delta.y > 0;
}

}  // namespace gameplay
