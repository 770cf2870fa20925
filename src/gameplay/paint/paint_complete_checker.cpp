/*
 * Loads lists of check points and measures painting by how many of them strokes have removed.
 * Reset picks the working list and derives the pen's reach; Drawing then turns screen points into
 * local ones and walks from the previous point to the new one, erasing points on the way. EndDraw
 * must come between strokes, or the next one is joined to the last by a straight line. Single
 * stamps take another path, which remembers what it removed so that it can be given back.
 */
#include "gameplay/paint/paint_complete_checker.h"

#include <yaml-cpp/yaml.h>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/resources/store.h"
#include "engine/scene/fields.h"
#include "gameplay/paint/render_texture_painter.h"

namespace gameplay {

using eng::vec2;
using eng::vec3;

// The asset ----------------------------------------------------------------------

bool ScribbleCheckData::Parse(const std::string& text, ScribbleCheckData& out, std::string& error) {
    // Bad syntax and failed number conversions throw, and the catch below turns them into an error
    // text. On failure out may already be partly filled, so callers should use it only when the
    // result is true.
    try {
        YAML::Node root = YAML::Load(text);
        if (!root.IsMap()) {
            error = "expected a map with gridSize and checkPoints";
            return false;
        }
        auto point = [&](const YAML::Node& y, vec2& p) {
            if (!y.IsSequence() || y.size() != 2) {
                // The parser counts lines from zero, hence the + 1.
                error = "line " + std::to_string(y.Mark().line + 1) + ": expected [x, y]";
                return false;
            }
            p = {y[0].as<float>(), y[1].as<float>()};
            return true;
        };
        if (root["gridSize"] && !point(root["gridSize"], out.gridSize)) return false;
        // Clearing first keeps points from an earlier parse out of the result. A file without
        // checkPoints is valid and gives an empty list, which Progress reports as done.
        out.checkPoints.clear();
        if (const YAML::Node points = root["checkPoints"]) {
            if (!points.IsSequence()) {
                error = "checkPoints: expected a list";
                return false;
            }
            for (const YAML::Node& y : points) {
                vec2 p;
                if (!point(y, p)) return false;
                out.checkPoints.push_back(p);
            }
        }
        return true;
    } catch (const YAML::Exception& e) {
        error = e.what();
        return false;
    }
}

void ScribbleCheckData::RegisterLoader() {
    // The store caches what it loads, so every checker naming one file shares its points.
    eng::AssetResolver::Register<ScribbleCheckData>([](const std::string& path) -> std::shared_ptr<ScribbleCheckData> {
        eng::ResourceStore* store = eng::ResourceStore::Current();
        if (!store) return nullptr;
        // The loader is added on first use and once per store, because the current store is looked
        // up anew on each call.
        if (!store->HasLoader(typeid(ScribbleCheckData)))
            store->AddLoader<ScribbleCheckData>({".yaml"},
                                                [](const eng::AssetFile& f) -> std::shared_ptr<ScribbleCheckData> {
                                                    std::vector<uint8_t> bytes;
                                                    if (!f.ReadBytes(bytes)) return nullptr;
                                                    auto data = std::make_shared<ScribbleCheckData>();
                                                    std::string error;
                                                    if (!Parse(std::string(bytes.begin(), bytes.end()), *data, error)) {
                                                        eng::LogError("{}: {}", f.path, error);
                                                        return nullptr;
                                                    }
                                                    return data;
                                                });
        return store->Load<ScribbleCheckData>(path);
    });
}

// The checker --------------------------------------------------------------------

void PaintCompleteChecker::Describe(eng::Type<PaintCompleteChecker>& type) {
    type.Field("checkData", &PaintCompleteChecker::checkData)
        .Field("canResetData", &PaintCompleteChecker::canResetData);
}

float PaintCompleteChecker::Progress() const {
    // Nothing to paint is all painted, rather than 0 / 0.
    if (m_totalCount <= 0) return 1;
    // With 200 points at the last reset and 50 left, this is 1 - 50 / 200 = 0.75.
    return 1 - static_cast<float>(pointsLeft()) / static_cast<float>(m_totalCount);
}

void PaintCompleteChecker::OnFirstFrame() {
    // The painter has to be found before Reset, which reads the reach from its pen.
    m_painter = Get<RenderTexturePainter>();
    Reset();
}

void PaintCompleteChecker::Reset() {
    if (checkData) {
        // The total is the asset's list as it stands now. Without canResetData strokes erase from
        // that very list, so after 150 of 200 points are taken a new Reset starts from 50, with
        // progress back at 0.
        m_totalCount = static_cast<int>(checkData->checkPoints.size());
        // The copy leaves the asset whole, so each Reset restores all its points. The other branch
        // makes a pointer to the list that shares ownership of the asset, so the list can't
        // outlive its owner.
        if (canResetData)
            m_checkPoints = std::make_shared<std::vector<vec2>>(checkData->checkPoints);
        else
            m_checkPoints = std::shared_ptr<std::vector<vec2>>(checkData, &checkData->checkPoints);
        m_removePoints.clear();
    }
    if (m_painter && m_painter->penTex) {
        // This is half the pen's size in local units, at 100 pixels to the unit: a 64 pixel pen at
        // brushScale 1 gives 0.32. A pen or scale changed later counts only from the next Reset.
        float scale = m_painter->brushScale * 0.005f;
        m_lerpSize = {scale * static_cast<float>(m_painter->penTex->width()),
                      scale * static_cast<float>(m_painter->penTex->height())};
    }
}

std::optional<vec3> PaintCompleteChecker::ScreenToLocal(vec3 screenPos, const eng::Camera* camera) const {
    if (!camera) camera = eng::Camera::MainOf(world());
    // With no camera there is no local point, and the callers ignore the input.
    if (!camera) return std::nullopt;
    return node()->ToLocalPoint(camera->ScreenToWorld(vec2(screenPos)));
}

void PaintCompleteChecker::Drawing(vec3 screenPos, const eng::Camera* camera) {
    auto local = ScreenToLocal(screenPos, camera);
    if (!local) return;
    // A stroke's first point becomes its own predecessor, so the walk has no length and takes
    // nothing until the pointer moves.
    if (!m_isDown) {
        m_isDown = true;
        m_prevMousePosition = *local;
    }
    LerpDraw(*local, m_prevMousePosition);
    m_prevMousePosition = *local;
}

void PaintCompleteChecker::LerpDraw(vec3 current, vec3 prev) {
    vec2 from(prev), to(current);
    // Distances are measured in the node's plane; z is dropped.
    float d = glm::distance(from, to);
    if (!(d > 0) || !m_checkPoints) return;
    float m = std::min(m_lerpSize.x, m_lerpSize.y);
    // Without a pen there is no reach, and the walk would never get anywhere.
    if (!(m > 0)) return;
    // The reach is more than half a step, so the circles overlap along the line. With m = 0.4 the
    // radius is 0.3, and a move of length 1 is tested at 0, 0.4 and 0.8; the end point is the
    // start of the next move.
    float radius = 0.75f * m;
    auto& points = *m_checkPoints;
    for (float s = 0; s < d; s += m) {
        vec2 c = from + (s / d) * (to - from);
        // Points taken by strokes are dropped for good and do not go into m_removePoints, so a
        // reversed stamp can't bring them back.
        std::erase_if(points, [&](const vec2& p) { return glm::distance(p, c) < radius; });
    }
}

void PaintCompleteChecker::ClickDraw(vec3 screenPos, const eng::Camera* camera, bool isReverse) {
    auto local = ScreenToLocal(screenPos, camera);
    if (!local || !m_checkPoints) return;
    vec2 c(*local);
    float radius = 0.75f * std::min(m_lerpSize.x, m_lerpSize.y);
    // Forward and reversed stamps are the same move between two lists, with the roles swapped.
    auto& from = isReverse ? m_removePoints : *m_checkPoints;
    auto& to = isReverse ? *m_checkPoints : m_removePoints;
    // Adding to one list inside the test is sound because the other is the one being erased from,
    // and the test runs once for each point. With no pen size the radius is 0 and nothing moves.
    std::erase_if(from, [&](const vec2& p) {
        if (glm::distance(p, c) >= radius) return false;
        to.push_back(p);
        return true;
    });
}

}  // namespace gameplay
