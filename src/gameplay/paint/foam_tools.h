#pragma once
// Bar tools of the foam family: FoamTool and FoamGroupTool cover an area with bubbles as their
// icon is dragged over it (the first reports progress and makes its bubbles breathe);
// FoamCleanTool and FoamCleanGroupTool rinse the bubbles of their foam tools away.
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "gameplay/paint/foam_area.h"
#include "gameplay/paint/scribble_tools.h"

namespace gameplay {

class FoamTool : public PaintToolBase, public FoamArea {
public:
    static void Describe(eng::Type<FoamTool>& type);

    float addFoamCompleteRate = 0.95f;
    eng::Event<> onAddComplete;

    void AddFoam(eng::vec3 worldPos);
    bool isComplete() const { return m_isComplete; }

    void OnFirstFrame() override;
    void OnDragTool(KGUIDrag* drag, PointerData* data) override;
    void ResetStatus() override;
    void InitStatus() override {}
    void OnDisabled() override;

protected:
    // FoamTool reports progress and breathes; FoamGroupTool does neither.
    virtual bool grouped() const { return false; }
    bool m_isComplete = false;
};

class FoamGroupTool final : public FoamTool {
public:
    static void Describe(eng::Type<FoamGroupTool>& type) { type.Base<FoamTool>(); }
    void ResetStatus() override;

protected:
    bool grouped() const override { return true; }
};

class FoamCleanTool : public PaintToolBase {
public:
    static void Describe(eng::Type<FoamCleanTool>& type);

    eng::Ref<eng::Particles> showerParticle;
    std::vector<eng::Ref<FoamTool>> foamTools;
    int deviation = 0;  // bubbles that may stay at completion
    eng::Event<> onCleanComplete;
    int _totalFoamCount = 0;  // bubbles the progress counts from
    bool showProgress = false;

    void RemoveAllFoam();
    int foamLeft() const;

    void OnFirstFrame() override;
    void OnDragToolBegin(KGUIDrag* drag, PointerData* data) override;
    void OnDragTool(KGUIDrag* drag, PointerData* data) override;
    void OnDragToolEnd(KGUIDrag* drag, PointerData* data) override;
    void OnDragToolTweenOver(KGUIDrag* drag) override;
    void ResetStatus() override {}
    void InitStatus() override {}
    void OnDisabled() override;

protected:
    // Rinses at the trigger; returns the bubbles there were before.
    int Rinse();
    virtual bool grouped() const { return false; }
};

class FoamCleanGroupTool final : public FoamCleanTool {
public:
    static void Describe(eng::Type<FoamCleanGroupTool>& type);

protected:
    bool grouped() const override { return true; }
};

}  // namespace gameplay
