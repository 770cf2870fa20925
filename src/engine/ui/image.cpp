/*
 * Turns a sprite into a mesh in one of three ways: a single rectangle, a grid of up to nine cells
 * that keeps the borders' size, or a part of the rectangle for bars and sweeps. PopulateMesh picks
 * the way from the type, and each of them takes its texture coordinates from SpriteUV, so a sprite
 * cut from a larger texture shows only its own part. Without a sprite the same shapes are drawn in
 * plain colour.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace eng::ui {

void Image::Describe(Type<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillShape", &Image::fillShape)
        .Field("fillStart", &Image::fillStart)
        .Field("fillTurnsClockwise", &Image::fillTurnsClockwise)
        .Field("fillPart", &Image::fillPart)
        .Field("fillCenter", &Image::fillCenter)
        .Field("keepAspect", &Image::keepAspect);
}

vec2 Image::nativeSize() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return {0, 0};
    // A sprite of 64 x 32 pixels at 50 pixels per unit gives 64 * (100 / 50) = 128 by 32 * 2 = 64
    // UI units.
    return sprite->rect.size() * (100.0f / sprite->pixelsPerUnit);
}

// The negative size tells GetLayoutSizes to leave its preferred size as it is, where a zero would
// be taken as a wish.
vec2 Image::preferredSize() const { return sprite ? nativeSize() : vec2(-1); }

void Image::SetNativeSize() {
    if (!sprite) return;
    Node* n = node();
    n->SetAnchors(n->rect().anchorMin, n->rect().anchorMin);
    n->SetSizeOffset(nativeSize());
}

Rect Image::SpriteUV() const {
    if (!sprite || !sprite->texture || sprite->texture->width() <= 0 || sprite->texture->height() <= 0)
        return {0, 0, 1, 1};
    float w = static_cast<float>(sprite->texture->width()), h = static_cast<float>(sprite->texture->height());
    return {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h};
}

// Shrinks one side so the sprite's proportions hold, and splits the room left over by the pivot. A
// square sprite in a 200 x 100 rectangle becomes 100 wide, and with pivot 0.5 its left edge moves
// by (200 - 100) * 0.5 = 50. When any size is zero or less the rectangle is returned unchanged,
// which also keeps the divisions below valid.
Rect Image::DrawRect() const {
    Rect r = rect();
    vec2 native = nativeSize();
    if (!keepAspect || native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = native.x / native.y;
    vec2 pivot = node()->rectData() ? node()->rectData()->pivot : vec2(0.5f);
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::PopulateMesh(VertexHelper& mesh) {
    Rect r = DrawRect();
    switch (type) {
        case ImageType::Simple:
            mesh.AddRect(r, SpriteUV(), drawColor());
            break;
        case ImageType::Sliced:
            // Slicing takes the full rectangle, not r, so keepAspect has no effect on it.
            Sliced(mesh, rect());
            break;
        case ImageType::Filled:
            Filled(mesh, r);
            break;
    }
}

void Image::Sliced(VertexHelper& mesh, const Rect& r) const {
    vec4 border = sprite ? sprite->border : vec4(0);
    if (border == vec4(0) || !sprite) return mesh.AddRect(r, SpriteUV(), drawColor());
    float toUnits = 100.0f / sprite->pixelsPerUnit;
    // left, bottom, right, top in UI units, shrunk alike when the rectangle is too small.
    vec4 b = border * toUnits;
    // Left and right shrink by one factor, so their proportion holds. Borders of 30 and 30 in a
    // width of 40 get 40 / 60 and become 20 each, with nothing left for the middle column.
    float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1;
    float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1;
    b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;
    Rect uv = SpriteUV();
    vec2 uvPerPixel(uv.width / sprite->rect.width, uv.height / sprite->rect.height);
    float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    // The texture cuts use the sprite's unshrunk border in pixels, so a border squeezed on screen
    // still shows its whole picture.
    float us[4] = {uv.xMin(), uv.xMin() + border.x * uvPerPixel.x, uv.xMax() - border.z * uvPerPixel.x, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + border.y * uvPerPixel.y, uv.yMax() - border.w * uvPerPixel.y, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Cells without area are dropped, such as a column whose border is zero.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddRect({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]},
                         {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, drawColor());
        }
}

void Image::Filled(VertexHelper& mesh, const Rect& r) const {
    float amount = Clamp01(fillPart);
    if (amount <= 0) return;
    Rect uv = SpriteUV();
    // Masking keeps the value in 0..3, so it can index the four-entry arrays below; 5 becomes 1.
    int origin = fillStart & 3;
    if (fillShape == FillMethod::Horizontal || fillShape == FillMethod::Vertical) {
        int axis = fillShape == FillMethod::Horizontal ? 0 : 1;
        Rect part = r, partUV = uv;
        float* pos = axis == 0 ? &part.x : &part.y;
        float* len = axis == 0 ? &part.width : &part.height;
        float* upos = axis == 0 ? &partUV.x : &partUV.y;
        float* ulen = axis == 0 ? &partUV.width : &partUV.height;
        // Position and texture are cut by the same share, so the picture is cropped, not squeezed.
        // At fillPart 0.25 a width of 200 loses 150; from the right, x also moves by 150 and the
        // last 50 units remain.
        float cut = *len * (1 - amount), ucut = *ulen * (1 - amount);
        if (origin == 1) {  // from the right or the top: drop the start
            *pos += cut;
            *upos += ucut;
        }
        *len -= cut;
        *ulen -= ucut;
        mesh.AddRect(part, partUV, drawColor());
        return;
    }
    // Angles are in degrees from the right and grow counter-clockwise, y being up, so a clockwise
    // sweep is negative.
    float dir = fillTurnsClockwise ? -1.0f : 1.0f;
    vec2 lo(r.xMin(), r.yMin()), hi(r.xMax(), r.yMax()), mid = r.center();
    switch (fillShape) {
        case FillMethod::Radial90: {
            vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
            // The start is the rectangle's side where the sweep enters. About the lower left
            // corner, clockwise runs from 90 (up) to 0 (right), and counter-clockwise from 0 to
            // 90.
            float start = fillTurnsClockwise ? 90.0f - 90 * origin : -90.0f * origin;
            Radial(mesh, r, corners[origin], start, dir * 90 * amount);
            break;
        }
        case FillMethod::Radial180: {
            vec2 edges[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
            float start = fillTurnsClockwise ? 180.0f - 90 * origin : -90.0f * origin;
            Radial(mesh, r, edges[origin], start, dir * 180 * amount);
            break;
        }
        default:
            Radial(mesh, r, mid, -90.0f + 90 * origin, dir * 360 * amount);
            break;
    }
}

// A fan from centre over the part of the rectangle swept from startDeg by sweepDeg.
void Image::Radial(VertexHelper& mesh, const Rect& r, vec2 centre, float startDeg, float sweepDeg) const {
    // Finds where a ray from the centre leaves the rectangle, by taking the nearer of the two
    // edges it heads for.
    auto boundary = [&](float deg) {
        float rad = glm::radians(deg);
        vec2 d(std::cos(rad), std::sin(rad));
        float t = 1e30f;
        for (int a = 0; a < 2; ++a) {
            // An axis the ray hardly moves along is skipped. Besides avoiding a division by zero,
            // this matters when the centre lies on an edge: the cosine of 90 degrees comes out as
            // a tiny nonzero number, and the edge at distance 0 could otherwise pull the point
            // back to the centre.
            if (std::abs(d[a]) < 1e-5f) continue;
            float edge = d[a] > 0 ? (a == 0 ? r.xMax() : r.yMax()) : (a == 0 ? r.xMin() : r.yMin());
            t = std::min(t, std::max(0.0f, (edge - centre[a]) / d[a]));
        }
        return centre + d * (t < 1e29f ? t : 0.0f);
    };
    float lo = std::min(startDeg, startDeg + sweepDeg), hi = std::max(startDeg, startDeg + sweepDeg);
    std::vector<float> angles{startDeg};
    vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    std::vector<float> inside;
    // A straight line between two boundary points would cut off a corner lying between them, so
    // each corner inside the sweep gets its own angle. A quarter turn clockwise from the top of a
    // square, about its middle, uses 90, 45 and 0, which makes two triangles.
    for (vec2 c : corners) {
        vec2 d = c - centre;
        // A corner that is the centre itself has no direction.
        if (glm::length(d) < 1e-4f) continue;
        float a = glm::degrees(std::atan2(d.y, d.x));
        // atan2 answers within -180..180 while a sweep may reach from -450 to 540, so the angle is
        // tried with whole turns added and taken away.
        for (int k = -2; k <= 2; ++k) {
            float ak = a + 360.0f * k;
            if (ak > lo + 1e-3f && ak < hi - 1e-3f) inside.push_back(ak);
        }
    }
    std::sort(inside.begin(), inside.end());
    // The fan joins neighbouring angles, so they must follow the direction of the sweep.
    if (sweepDeg < 0) std::reverse(inside.begin(), inside.end());
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(startDeg + sweepDeg);

    Rect uv = SpriteUV();
    auto vert = [&](vec2 p) {
        vec2 f((p.x - r.x) / std::max(r.width, 1e-6f), (p.y - r.y) / std::max(r.height, 1e-6f));
        return MeshVertex{vec3(p, 0), drawColor(), {uv.x + uv.width * f.x, uv.y + uv.height * f.y}};
    };
    // Triangles count from here, so vertices already in the mesh stay valid.
    int c = mesh.vertexCount();
    mesh.AddVert(vert(centre));
    for (float a : angles) mesh.AddVert(vert(boundary(a)));
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        mesh.AddTriangle(c, c + 1 + static_cast<int>(i), c + 2 + static_cast<int>(i));
}

}  // namespace eng::ui
