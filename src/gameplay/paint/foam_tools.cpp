/*
 * Lays foam bubbles while a tool icon is dragged, and rinses them off with a second kind of tool.
 * Each drag step turns the hit point into a call on the foam area, which answers with a covered
 * share when adding; the rinsing side instead compares bubble counts before and after the step.
 * The rinsing tools own no bubbles: they work through their list of foam tools. Grouped variants
 * share the same drag code and branch on grouped(), which leaves out progress reports.
 */
#include "gameplay/paint/foam_tools.h"

#include "framework/bus/messenger.h"

namespace gameplay {

// Adding -------------------------------------------------------------------------------

void FoamTool::Describe(eng::Type<FoamTool>& type) {
    type.Base<BaseTool>();
    FoamArea::DescribeArea(type);
    type.Field("addFoamCompleteRate", &FoamTool::addFoamCompleteRate).Field("onAddComplete", &FoamTool::onAddComplete);
}

void FoamTool::OnFirstFrame() {
    BaseTool::OnFirstFrame();
    TakeZone(checkData);
}

void FoamTool::AddFoam(eng::vec3 worldPos) {
    // The callback gets the covered share and returns true just once, on the call that completes
    // the tool. Progress is scaled so that the bar is full at the completion rate: with a rate of
    // 0.95, a share of 0.475 reports 0.5.
    AddFoamAt(worldPos, !grouped(), [this](float share) {
        bool done = share >= addFoamCompleteRate;
        if (!grouped()) {
            float value = share / addFoamCompleteRate;
            SendProgress(value);
            done = done || value >= 1;
        }
        if (m_isComplete || !done) return false;
        m_isComplete = true;  // once for the tool's life
        onAddComplete.Invoke();
        return true;
    });
}

void FoamTool::OnDragTool(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragTool(drag, data);
    AddFoam(HitWorldPoint());
}

void FoamTool::ResetStatus() {
    StopDragSound();
    if (tool_default_Image) tool_default_Image->sprite = m_tool_default_sprite;
    // With keepStatus set the bubbles stay and just the sound and the icon are reset. m_isComplete
    // is not touched here, so foam laid again after a reset does not raise onAddComplete a second
    // time.
    if (!keepStatus) ClearFoamData();
}

void FoamTool::OnDisabled() {
    // A tool switched off in mid-drag still gets its drag ended, with no pointer data. Nodes being
    // destroyed skip this.
    if (!node()->destroying()) BaseTool::OnDragToolEnd(m_drag.get(), nullptr);
}

void FoamGroupTool::ResetStatus() {
    ResetAnim();
    FoamTool::ResetStatus();
}

// Rinsing ------------------------------------------------------------------------------

void FoamCleanTool::Describe(eng::Type<FoamCleanTool>& type) {
    type.Base<BaseTool>()
        .Field("showerParticle", &FoamCleanTool::showerParticle)
        .Field("foamTools", &FoamCleanTool::foamTools)
        .Field("deviation", &FoamCleanTool::deviation)
        .Field("onCleanComplete", &FoamCleanTool::onCleanComplete)
        .Field("_totalFoamCount", &FoamCleanTool::_totalFoamCount)
        .Field("showProgress", &FoamCleanTool::showProgress);
}

void FoamCleanGroupTool::Describe(eng::Type<FoamCleanGroupTool>& type) {
    // The grouped branch of OnDragTool returns before it reads deviation, showProgress or
    // _totalFoamCount, so they are not offered as fields here.
    type.Base<BaseTool>()
        .Field("showerParticle", &FoamCleanGroupTool::showerParticle)
        .Field("foamTools", &FoamCleanGroupTool::foamTools)
        .Field("onCleanComplete", &FoamCleanGroupTool::onCleanComplete);
}

int FoamCleanTool::foamLeft() const {
    int n = 0;
    for (auto& tool : foamTools)
        if (tool) n += tool->foamCount();
    return n;
}

void FoamCleanTool::RemoveAllFoam() {
    // This goes through the virtual ResetStatus, so a group tool resets its animation too, and a
    // tool with keepStatus set keeps its bubbles.
    for (auto& tool : foamTools)
        if (tool) tool->ResetStatus();
}

void FoamCleanTool::OnFirstFrame() {
    BaseTool::OnFirstFrame();
    // Bubbles already present are added to a count set in the scene: 10 given and 5 present make
    // 15.
    _totalFoamCount += foamLeft();
}

void FoamCleanTool::OnDragToolBegin(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragToolBegin(drag, data);
    if (showerParticle) showerParticle->Play();
    m_OnToolStart.Invoke();
}

int FoamCleanTool::Rinse() {
    // The count must be taken before anything is removed, because callers detect completion by the
    // change from some bubbles to few or none.
    int before = foamLeft();
    eng::vec3 at = HitWorldPoint();
    float radius = m_drag ? m_drag->triggerRadius : 1;
    for (auto& tool : foamTools)
        if (tool) tool->RemoveFoam(at, radius);
    return before;
}

void FoamCleanTool::OnDragTool(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragTool(drag, data);
    int before = Rinse();
    int after = foamLeft();
    if (grouped()) {
        // Requiring bubbles before the rinse keeps further drags over a clean area from raising
        // the event again.
        if (before > 0 && after == 0) onCleanComplete.Invoke();
        return;
    }
    // The foam is usually made after the first frame: without a count given, the first rinse
    // that finds bubbles counts from them, so the bar never divides by nothing.
    if (_totalFoamCount <= 0 && before > 0) _totalFoamCount = before;
    if (showProgress && _totalFoamCount > 0)
        SendProgress(static_cast<float>(_totalFoamCount - after) / static_cast<float>(_totalFoamCount));
    // With a deviation of 3, a step from 5 bubbles to 2 completes the rinse, and the 2 left over
    // are cleared with the rest.
    if (before > 0 && after <= deviation) {
        RemoveAllFoam();
        if (showProgress) framework::Messenger::DispatchEvent("event_hide_progress_indicator");
        onCleanComplete.Invoke();
    }
}

void FoamCleanTool::OnDragToolEnd(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragToolEnd(drag, data);
    m_OnToolEnd.Invoke();
}

void FoamCleanTool::OnDragToolTweenOver(KGUIDrag* drag) {
    BaseTool::OnDragToolTweenOver(drag);
    // The shower is stopped here and not in OnDragToolEnd, so it plays on between the two calls.
    if (showerParticle) showerParticle->Stop();
}

void FoamCleanTool::OnDisabled() {
    if (!node()->destroying()) OnDragToolEnd(m_drag.get(), nullptr);
}

}  // namespace gameplay
