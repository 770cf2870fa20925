#pragma once
// A sprite over the rectangle: whole, nine-sliced by the sprite's border, or partly filled
// (a bar or a clock hand's sweep).
#include "engine/ui/graphic.h"

namespace eng::ui {

class Image : public Graphic {
public:
    enum class ImageType { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillStart: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial90 0 lower left, 1 upper left, 2 upper right, 3 lower right (the corner it turns
    // about); Radial180 0 bottom, 1 left, 2 top, 3 right (the edge it turns about);
    // Radial360 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
    static void Describe(Type<Image>& type);

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillShape = FillMethod::Radial360;
    int fillStart = 0;
    bool fillTurnsClockwise = true;
    float fillPart = 1;
    bool fillCenter = true;
    bool keepAspect = false;

    const Texture* mainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }
    void PopulateMesh(VertexHelper& mesh) override;
    // Collapses the anchors and sizes the rectangle to the sprite's own size.
    virtual void SetNativeSize();
    vec2 preferredSize() const override;
    // The sprite's size in UI units (100 sprite pixels per unit make 100 UI units).
    vec2 nativeSize() const;

private:
    Rect DrawRect() const;
    Rect SpriteUV() const;
    void Sliced(VertexHelper& mesh, const Rect& r) const;
    void Filled(VertexHelper& mesh, const Rect& r) const;
    void Radial(VertexHelper& mesh, const Rect& r, vec2 centre, float startDeg, float sweepDeg) const;
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::Image::ImageType> {
    static constexpr std::pair<const char*, int> values[] = {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}};
};
template <>
struct EnumNames<ui::Image::FillMethod> {
    static constexpr std::pair<const char*, int> values[] = {
        {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
};
}  // namespace eng
