/*
 * Draws a screen rectangle through one camera, with the chosen targets moved onto a layer of their
 * own meanwhile. Capture() records and changes the layers, Test() finds camera and rectangle,
 * draws and hands the result to the outputs, and the layers are then put back. Test() may also be
 * called directly, for a picture without the layer change. scaleOnce, raised by Test() and lowered
 * by ClearAllCaptureTarget(), decides whether the outputs are rescaled.
 */
#include "gameplay/capture/screen_capture_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/layers.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "framework/resources/images.h"
#include "framework/screen/screen_util.h"
#include "gameplay/paint/render_texture_painter.h"

namespace gameplay {

using eng::Node;
using eng::PixelRect;

void ScreenCaptureRect::Describe(eng::Type<ScreenCaptureRect>& type) {
    type.Field("captureOffset", &ScreenCaptureRect::captureOffset)
        .Field("captureSize", &ScreenCaptureRect::captureSize)
        .Field("renderCamera", &ScreenCaptureRect::renderCamera)
        .Field("m_camereZone", &ScreenCaptureRect::m_camereZone)
        .Field("outPutPainter", &ScreenCaptureRect::outPutPainter)
        .Field("outPutSprite", &ScreenCaptureRect::outPutSprite)
        .Field("outPutImage", &ScreenCaptureRect::outPutImage)
        .Field("outPutPainters", &ScreenCaptureRect::outPutPainters)
        .Field("outPutSprites", &ScreenCaptureRect::outPutSprites)
        .Field("captureList", &ScreenCaptureRect::captureList);
}

void ScreenCaptureRect::OnFirstFrame() {
    // A list from the template replaces whatever was added before the first frame; an empty one
    // leaves those targets alone.
    if (!captureList.empty()) _captureList = captureList;
}

void ScreenCaptureRect::AddCaptureTarget(Node* target) { _captureList.emplace_back(target); }

void ScreenCaptureRect::ClearAllCaptureTarget() {
    _captureList.clear();
    scaleOnce = false;
}

// A node's layer does not pass to its children by itself, so the whole subtree is walked.
void ScreenCaptureRect::setLayer(Node* parent, int index) {
    parent->SetLayer(index);
    for (auto& child : parent->children()) setLayer(child.get(), index);
}

std::shared_ptr<eng::Texture> ScreenCaptureRect::Capture() {
    if (_captureList.empty()) return nullptr;
    const int shot = eng::NameToLayer(kLayer);
    if (shot < 0) eng::LogError("no layer named '{}': the capture sees every layer", kLayer);
    // Every node's own layer is read before any is moved, and each gets its own back: a target
    // below another, or named twice, would otherwise keep "ScreenShot", and a child on a layer
    // of its own would end on its target's.
    _captureListLayer.clear();
    // Parents come before children. With a node on layer 5 and its child on 7, both named as
    // targets, the layers read 5, 7, 7, each one an original.
    std::vector<std::pair<eng::Ref<Node>, int>> before;
    auto record = [&](auto& self, Node* n) -> void {
        before.emplace_back(n, n->layer());
        for (auto& child : n->children()) self(self, child.get());
    };
    for (auto& target : _captureList) {
        _captureListLayer.push_back(target ? target->layer() : 0);
        if (target) record(record, target.get());
    }
    if (shot >= 0)
        for (auto& target : _captureList)
            if (target) setLayer(target.get(), shot);
    // Without a camera, a rectangle or a renderer this is null, and the code still runs on to the
    // restore below.
    auto texture = Test();
    for (auto it = before.rbegin(); it != before.rend(); ++it)
        if (it->first) it->first->SetLayer(it->second);
    return texture;
}

const eng::Camera* ScreenCaptureRect::CameraInUse() const {
    if (renderCamera) return renderCamera.get();
    return eng::Camera::MainOf(world());
}

std::optional<PixelRect> ScreenRect(eng::vec2 a, eng::vec2 b) {
    // Corners may come in any order, as min and max sort them, and edges round to the nearest
    // pixel. On a 1920 by 1080 screen (-10.4, 20.6) and (100.5, 50.2) give left 0, top 21, right
    // 101 and bottom 50: 101 wide, 29 high.
    int left = std::max(0, static_cast<int>(std::lround(std::min(a.x, b.x))));
    int top = std::max(0, static_cast<int>(std::lround(std::min(a.y, b.y))));
    int right = std::min(eng::Screen::width(), static_cast<int>(std::lround(std::max(a.x, b.x))));
    int bottom = std::min(eng::Screen::height(), static_cast<int>(std::lround(std::max(a.y, b.y))));
    if (right <= left || bottom <= top) return std::nullopt;
    return PixelRect{left, top, right - left, bottom - top};
}

std::optional<PixelRect> ZoneRect(const eng::Camera& camera, const Node* zone) {
    if (!zone || !zone->activeInTree() || zone->childCount() < 2) return std::nullopt;
    eng::vec2 topLeft = camera.WorldToScreen(zone->child(0)->position());
    eng::vec2 bottomRight = camera.WorldToScreen(zone->child(1)->position());
    // ScreenRect would sort swapped corners into a valid rectangle, so they have to be turned down
    // before it is called.
    if (bottomRight.x <= topLeft.x || bottomRight.y <= topLeft.y) return std::nullopt;  // corners swapped
    return ScreenRect(topLeft, bottomRight);
}

std::optional<PixelRect> ScreenCaptureRect::CaptureRect() const {
    const eng::Camera* camera = CameraInUse();
    if (!camera) return std::nullopt;
    // An active zone decides alone: if it marks nothing usable there is no picture, and
    // captureSize is not tried instead.
    if (m_camereZone && m_camereZone->activeInTree()) return ZoneRect(*camera, m_camereZone.get());
    eng::vec2 c = camera->WorldToScreen(node()->position());
    // World units as the camera shows them: a hundred pixels to the unit in the design's view.
    eng::vec2 size = captureSize * camera->Fit().scale * eng::ViewFit::kPixelsPerUnit;
    // The offset counts up the screen, the pixels down it.
    eng::vec2 topLeft{c.x - size.x / 2 + captureOffset.x, c.y - size.y / 2 - captureOffset.y};
    // With the node at (400, 300), a size of 50 by 50 pixels and an offset of (10, 20), the top
    // left corner is (385, 255).
    return ScreenRect(topLeft, topLeft + size);
}

std::shared_ptr<eng::Texture> ScreenCaptureRect::Test() {
    const eng::Camera* camera = CameraInUse();
    auto rect = CaptureRect();
    if (!camera || !rect) return nullptr;
    auto texture = CaptureCamera(*camera, *rect);
    if (texture) HandToOutputs(texture);
    scaleOnce = true;
    return texture;
}

std::shared_ptr<eng::Texture> ScreenCaptureRect::Capture(PixelRect rect) {
    // The main camera is used even when renderCamera is set, and rect is passed on without being
    // cut to the screen.
    const eng::Camera* camera = eng::Camera::MainOf(world());
    if (!camera) return nullptr;
    return CaptureCamera(*camera, rect);
}

std::shared_ptr<eng::Texture> ScreenCaptureRect::CaptureCamera(const eng::Camera& camera, PixelRect rect) {
    eng::Renderer* renderer = eng::Renderer::Current();
    if (!renderer) return nullptr;
    // The renderer's own render texture of the screen's size lives only for this call.
    return renderer->Capture(world(), camera, rect);
}

void ScreenCaptureRect::HandToOutputs(const std::shared_ptr<eng::Texture>& texture) {
    // Pixels of the screen to design units, once per set of targets.
    const bool rescale = !scaleOnce;
    // The factor multiplies the scale a node already has, so applying it with each picture would
    // compound: a factor of 0.5 takes 1 to 0.5 and then to 0.25.
    const eng::vec3 factor(framework::Native2dScreenUtil::GetScreenWidth() * 100 / eng::Screen::width(),
                           framework::Native2dScreenUtil::GetScreenHeight() * 100 / eng::Screen::height(), 1);
    auto rescaled = [&](Node* n) {
        if (rescale) n->SetLocalScale(n->localScale() * factor);
    };
    auto sprite = framework::WholeSprite(texture, "capture");
    for (auto& view : outPutSprites) {
        if (!view) continue;
        view->sprite = sprite;
        rescaled(view->node());
    }
    if (outPutSprite) outPutSprite->sprite = sprite;
    if (outPutImage) {
        outPutImage->sprite = sprite;
        outPutImage->SetNativeSize();
    }
    for (auto& painter : outPutPainters) {
        if (!painter) continue;
        painter->SetSourceTexture(texture);
        rescaled(painter->node());
    }
    if (outPutPainter) {
        outPutPainter->SetSourceTexture(texture);
        rescaled(outPutPainter->node());
    }
}

float ScreenCaptureRect::CaculateTransparentPercent(const std::string& key) {
    // This is a full capture, so the outputs receive the picture too.
    auto texture = Capture();
    if (!texture) {
        eng::LogError("{}: nothing to capture for '{}'", node()->Path(), key);
        return 0;
    }
    const auto& px = texture->pixels();
    int count = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < px.size(); i += 4) count += px[i] > 0;  // alpha above 0.001 of 255
    eng::LogInfo("alphaCount: {}", count);
    auto it = _alphaDic.find(key);
    if (it == _alphaDic.end()) {
        _alphaDic[key] = count;
        return 1;
    }
    // A first count of 2000 and 500 now give 0.25; more pixels than at first give a value above 1.
    // A first count of 0 yields 0 here instead of a division by zero.
    return it->second > 0 ? static_cast<float>(count) / it->second : 0;
}

}  // namespace gameplay
