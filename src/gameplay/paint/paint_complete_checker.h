#pragma once
// How much of an area the child has painted, without reading pixels back: check points laid
// over the area are taken away as strokes pass near them, and progress is the share taken.
// The checker stands on the painter's node, follows the same screen points and takes its
// reach from the painter's pen.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"

namespace eng {
class Camera;
}

namespace gameplay {

class RenderTexturePainter;

// The check points of one painted area, baked from its picture (traces/*.yaml): gridSize in
// design pixels, the points in the painted node's local units (100 design pixels to the unit).
// One asset is shared by everyone that names it while it stays loaded, points taken included.
struct ScribbleCheckData {
    eng::vec2 gridSize{20, 20};
    std::vector<eng::vec2> checkPoints;

    // false with what is wrong, for a text that is no such asset.
    static bool Parse(const std::string& text, ScribbleCheckData& out, std::string& error);
    // Lets scene files name the asset by path, through the current resource store.
    static void RegisterLoader();
};

class PaintCompleteChecker final : public eng::Component {
public:
    static void Describe(eng::Type<PaintCompleteChecker>& type);

    std::shared_ptr<ScribbleCheckData> checkData;
    bool canResetData = false;  // work on a copy (true) or on the asset's own list

    // 1 - points left / points at the last reset; an area with no points counts as done.
    float Progress() const;
    RenderTexturePainter* painter() const { return m_painter.get(); }

    void Reset();
    void Drawing(eng::vec3 screenPos, const eng::Camera* camera = nullptr);
    void EndDraw() { m_isDown = false; }
    // Takes away (or, reversed, gives back) the points under one stamp.
    void ClickDraw(eng::vec3 screenPos, const eng::Camera* camera = nullptr, bool isReverse = false);

    // What tests and the foam tools look at.
    size_t pointsLeft() const { return m_checkPoints ? m_checkPoints->size() : 0; }
    int totalCount() const { return m_totalCount; }
    eng::vec2 lerpSize() const { return m_lerpSize; }

    void OnFirstFrame() override;

private:
    std::optional<eng::vec3> ScreenToLocal(eng::vec3 screenPos, const eng::Camera* camera) const;
    void LerpDraw(eng::vec3 current, eng::vec3 prev);

    eng::Ref<RenderTexturePainter> m_painter;
    bool m_isDown = false;
    eng::vec3 m_prevMousePosition{0};
    eng::vec2 m_lerpSize{0};
    int m_totalCount = 0;
    // The asset's own list (kept alive with it) or a copy of it.
    std::shared_ptr<std::vector<eng::vec2>> m_checkPoints;
    std::vector<eng::vec2> m_removePoints;
};

}  // namespace gameplay
