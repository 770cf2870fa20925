#pragma once
// The base of every draggable tool icon, on the chapters' bars and in the mini-games. It works
// with the UI drag on its object, which moves the icon, and reacts to the drag's begin, move,
// end and return: it swaps the icon's pictures, shows and hides the dragging hints, plays the
// pick-up, dragging, voice and return sounds, mirrors the icon near the screen's edges, raises
// the tool events the chapter wiring turns into messages, tells a tap from a drag, and hands
// drags that move no tool to the bar's paged view, so a swipe over the tools flips the bar.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "framework/widgets/page_view.h"
#include "gameplay/drag/ui_drag.h"

namespace gameplay {

class BaseTool : public eng::Component,
                 public eng::ui::TapHandler,
                 public eng::ui::DragMoveHandler,
                 public eng::ui::DragBeginHandler,
                 public eng::ui::DragEndHandler,
                 public eng::ui::HitFilter {
public:
    using PointerData = eng::ui::PointerData;

    static void Describe(eng::Type<BaseTool>& type);

    // The scribble tool selected or the make-up tool being dragged; those tools set it.
    static inline eng::Ref<BaseTool> currentTool;

    bool keepStatus = false;
    eng::Ref<eng::ui::Image> tool_default_Image;
    eng::Ref<eng::ui::Image> tool_bottom_img;
    eng::Ref<eng::ui::Image> tool_extra_img;
    std::shared_ptr<eng::Sprite> tool_used_sprite;
    eng::Ref<eng::Node> tool_default_go, tool_use_go;
    bool enableClickAnim = false;
    float jumpHeight = 25;
    float rotateAngle = 15;
    bool canEdgeFlip = false;
    float edgeDistance = 20;
    eng::Event<> m_OnToolPreStart, m_OnToolStart, m_OnToolEnd, m_OnToolClick;
    std::shared_ptr<eng::SoundClip> clickToolSound, startDragSound, startDragVoice, dragingToolSound, hoveringToolSound,
        endDragSound;
    std::string clickToolSoundPath, startDragSoundPath, startDragVoicePath, dragingToolSoundPath, hoveringToolSoundPath,
        endDragSoundPath;
    eng::Ref<eng::Node> dragDestroyTip;
    eng::Ref<eng::Node> dragHideTip;
    eng::Ref<eng::Node> draggingTip;
    std::vector<eng::Ref<eng::Node>> draggingTips;
    float hideDragginTipsTime = 3;

    std::shared_ptr<eng::Sprite> m_tool_default_sprite;
    eng::Ref<KGUIDrag> m_drag;
    eng::Ref<framework::PageView> m_pageView;
    eng::vec3 m_cacheToolScale{0}, m_cacheDefaultPos{0}, m_cacheDefaultRotate{0};
    std::string m_dragingToolSoundId;
    std::string m_hoveringToolSoundId;
    std::vector<eng::Ref<eng::Node>> m_draggingTips;
    bool m_isDragTool = false;
    int m_VoiceTime = 0;
    bool m_isDown = false;

    eng::Event<>& onToolPreStart() { return m_OnToolPreStart; }
    eng::Event<>& onToolStart() { return m_OnToolStart; }
    eng::Event<>& onToolEnd() { return m_OnToolEnd; }
    eng::Event<>& onToolClick() { return m_OnToolClick; }
    KGUIDrag* drager() const { return m_drag.get(); }

    virtual bool DragValidCheck(PointerData* data);
    virtual void ResetStatus() {}
    virtual void InitStatus() {}
    virtual void OnDragToolBegin(KGUIDrag* drag, PointerData* data);
    virtual void OnDragTool(KGUIDrag* drag, PointerData* data);
    virtual void FlipTool(PointerData* data);
    virtual void OnDragToolEnd(KGUIDrag* drag, PointerData* data);
    virtual void OnDragToolTweenStart(KGUIDrag* drag);
    virtual void OnDragToolTweenOver(KGUIDrag* drag);
    virtual void OnPointerClick(PointerData& data);
    virtual void OnDrag(PointerData& data);
    virtual void OnBeginDrag(PointerData& data);
    virtual void OnEndDrag(PointerData& data);
    virtual void OnClickTool();
    virtual void PlayJumpAnim();
    virtual void PlayRotateAnim();
    virtual void ResetAnim();
    virtual void SetTouchEnable(bool value);
    virtual void SetDragEnable(bool value);
    bool GetTouchEnable() const;
    // Sends a tool that is being dragged back to the bar.
    void CancelDrag();
    // Stops the looping sound of the drag.
    void StopDragSound();
    void HideTips();

    void OnFirstFrame() override;
    void OnDestroyed() override;

    // The toolkit's handlers.
    void OnTap(PointerData& data) override { OnPointerClick(data); }
    void OnDragMove(PointerData& data) override;
    void OnDragBegin(PointerData& data) override { OnBeginDrag(data); }
    void OnDragEnd(PointerData& data) override { OnEndDrag(data); }
    bool TakesTouchAt(eng::vec2 screen, eng::vec3 world) const override;

protected:
    // A sound by clip, else by path, once at volume 1.
    static void PlayOnce(const std::shared_ptr<eng::SoundClip>& clip, const std::string& path);
    // The same as a keyed sound; its key, or "" when nothing started.
    static std::string PlayKeyed(const std::shared_ptr<eng::SoundClip>& clip, const std::string& path, bool loop);

private:
    void SetPicture(const std::shared_ptr<eng::Sprite>& sprite);
    void SetPictureScale(eng::vec3 scale);
    float DesignPixels(float screenPixels) const;

    std::vector<eng::ListenerId> dragListeners_;
    uint64_t lastMoveFrame_ = 0;
};

}  // namespace gameplay
