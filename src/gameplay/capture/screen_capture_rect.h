#pragma once
// A photo of part of the screen as one camera sees it, as a new texture. Before the camera draws,
// the capture targets (with everything below them) go onto the layer "ScreenShot" and afterwards
// back onto their own, so a camera that sees only that layer takes them alone on a transparent
// ground. The picture may also be handed to sprites, an image and drawing surfaces of the scene.
//
//   capture->ClearAllCaptureTarget();
//   capture->AddCaptureTarget(background);
//   std::shared_ptr<eng::Texture> photo = capture->Capture();   // the caller's to keep or drop
//
// The rectangle is marked by the two first children of m_camereZone (top left, bottom right)
// while it is set and active, else it is captureSize (world units, as the camera shows them)
// around this node, moved by captureOffset (screen pixels); a rectangle that reaches off the screen is cut to it, and
// one wholly off it gives no picture.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"

namespace gameplay {

class RenderTexturePainter;

// The screen rectangle (pixels from the top left) from corner a to corner b, cut to the screen;
// none when nothing of it is on the screen.
std::optional<eng::PixelRect> ScreenRect(eng::vec2 a, eng::vec2 b);
// The rectangle a zone marks with its first two children (top left, bottom right) as the camera
// sees them, cut to the screen; none when the zone is missing or inactive, has fewer than two
// children or marks nothing on the screen.
std::optional<eng::PixelRect> ZoneRect(const eng::Camera& camera, const eng::Node* zone);

class ScreenCaptureRect final : public eng::Component {
public:
    static void Describe(eng::Type<ScreenCaptureRect>& type);

    static constexpr const char* kLayer = "ScreenShot";

    eng::vec2 captureOffset{0, 0};
    eng::vec2 captureSize{0.5f, 0.5f};
    eng::Ref<eng::Camera> renderCamera;  // none: the main camera
    eng::Ref<eng::Node> m_camereZone;
    eng::Ref<RenderTexturePainter> outPutPainter;
    eng::Ref<eng::SpriteView> outPutSprite;
    eng::Ref<eng::ui::Image> outPutImage;
    std::vector<eng::Ref<RenderTexturePainter>> outPutPainters;
    std::vector<eng::Ref<eng::SpriteView>> outPutSprites;
    std::vector<eng::Ref<eng::Node>> captureList;  // targets given in the template
    bool scaleOnce = false;                        // the outputs were rescaled once

    void AddCaptureTarget(eng::Node* target);
    void ClearAllCaptureTarget();
    int targetCount() const { return static_cast<int>(_captureList.size()); }
    // The targets alone; none without a target.
    std::shared_ptr<eng::Texture> Capture();
    // What the camera sees in the rectangle, layers untouched, handed to the outputs.
    std::shared_ptr<eng::Texture> Test();
    // The screen pixels of rect (from the top left) as the main camera draws them; no outputs.
    std::shared_ptr<eng::Texture> Capture(eng::PixelRect rect);
    // The rectangle the next capture takes, in screen pixels from the top left, cut to the
    // screen; none when nothing of it is on the screen.
    std::optional<eng::PixelRect> CaptureRect() const;

    // The share of non-transparent pixels of a capture against the first one under key (1 for
    // that first one).
    float CaculateTransparentPercent(const std::string& key);
    void ClearTransparentPercent(const std::string& key) { _alphaDic.erase(key); }
    void ClearAllTransparentPercent() { _alphaDic.clear(); }

    void OnFirstFrame() override;

private:
    const eng::Camera* CameraInUse() const;
    std::shared_ptr<eng::Texture> CaptureCamera(const eng::Camera& camera, eng::PixelRect rect);
    void HandToOutputs(const std::shared_ptr<eng::Texture>& texture);
    static void setLayer(eng::Node* parent, int index);

    std::vector<eng::Ref<eng::Node>> _captureList;
    std::vector<int> _captureListLayer;
    std::map<std::string, int> _alphaDic;
};

}  // namespace gameplay
