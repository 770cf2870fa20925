#pragma once
// World props that paint and foam as the child drags them (each beside a SpriteDrag): a brush
// that paints several canvases until all are done, a sponge that covers an area with foam, and a
// shower that rinses that foam away. When one is done its drag ends and it goes home first; only
// then is it made undraggable, so it really goes back.
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "gameplay/drag/sprite_drag.h"
#include "gameplay/paint/foam_area.h"
#include "gameplay/paint/paint_complete_checker.h"
#include "gameplay/paint/render_texture_painter.h"

namespace gameplay {

// What the three share: the drag, the sprite shown while dragged and the hints.
class SpritePaintToolBase : public eng::Component {
public:
    std::shared_ptr<eng::Sprite> used;  // shown while dragged
    eng::Ref<eng::Node> tip;            // hidden when a drag starts
    eng::Ref<eng::Node> draggingTip;    // shown while dragged
    std::string startDragSoundPath;
    std::string dragingToolSoundPath;  // loops while dragged

protected:
    // Takes the drag and the renderer (of the drag target, or of this node) and its sprite.
    bool TakeDrag();
    // The point that paints: the drag's trigger, or its target, on the main camera's screen.
    eng::vec3 HitScreenPoint() const;
    eng::vec3 HitWorldPoint() const;
    void ShowUsed(bool show);
    static void Show(const eng::Ref<eng::Node>& node, bool show);
    // Ends the drag so the prop goes home, and only then refuses further drags.
    void EndAndSendBack();

    eng::Ref<SpriteDrag> m_drag;
    std::shared_ptr<eng::Sprite> m_default;
    eng::Ref<eng::SpriteView> m_render;
};

class SpriteScribbleTool final : public SpritePaintToolBase {
public:
    static void Describe(eng::Type<SpriteScribbleTool>& type);

    eng::Event<> onComplete;
    eng::Event<float> onProgress;
    std::vector<eng::Ref<RenderTexturePainter>> painters;  // each with a checker on its node
    float checkOverRate = 0.9f;

    void OnFirstFrame() override;

private:
    void OnBegin(SpriteDrag*);
    void OnDrag(SpriteDrag*);
    void OnEnd(SpriteDrag*);
    void EndStrokes();
    void Finish();

    std::vector<eng::Ref<PaintCompleteChecker>> m_checkers;
};

class SpriteFoamTool final : public SpritePaintToolBase, public FoamArea {
public:
    static void Describe(eng::Type<SpriteFoamTool>& type);

    float addFoamCompleteRate = 0.9f;
    eng::Event<> onComplete;
    eng::Event<float> onProgress;
    std::string startDragSoundTipPath;

    // Arms the tool over an area: its points, no bubbles registered, draggable again.
    void Init(std::shared_ptr<ScribbleCheckData> data);
    void AddFoam(eng::vec3 worldPos);
    // Takes bubbles away and reports how much of the area is clean.
    int RemoveFoam(eng::vec3 worldPos, float radius);
    bool IsCleanOver() const { return foamCount() == 0; }
    bool isOver() const { return m_isOver; }

    void OnFirstFrame() override;

private:
    void OnBegin(SpriteDrag*);
    void OnDrag(SpriteDrag*);
    void OnEnd(SpriteDrag*);
    void OnBack(SpriteDrag*);
    void Finish();

    bool m_isOver = false;
};

class SpriteFoamCleanTool : public SpritePaintToolBase {
public:
    static void Describe(eng::Type<SpriteFoamCleanTool>& type);

    eng::Ref<eng::Particles> dragParticle;
    eng::Ref<SpriteFoamTool> foamTool;
    eng::Event<> onComplete;
    float triggerRadius = 0.5f;
    float maxY = 0;  // highest local y of the drag target
    std::string startDragSoundTipPath;

    bool isOver() const { return m_isOver; }
    void OnFirstFrame() override;

protected:
    virtual void OnDragAction(SpriteDrag*);
    virtual void OnBeginDragAction(SpriteDrag*);
    virtual void OnEndDragAction(SpriteDrag*);

private:
    void OnBack(SpriteDrag*);
    bool m_isOver = false;
};

}  // namespace gameplay
