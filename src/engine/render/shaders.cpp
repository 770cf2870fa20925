#include "engine/render/shaders.h"

#include <deque>

namespace eng {

namespace {

constexpr float kFar = 100000;
const vec4 kNoCorners{-kFar, -kFar, kFar, kFar};
const vec4 kNoRect{-kFar, -kFar, 2 * kFar, 2 * kFar};

ShaderProperty Tex(std::string name) { return {name, PropertyKind::Texture, vec4(1), name + "Set"}; }
ShaderProperty Flt(std::string name, float v) { return {std::move(name), PropertyKind::Float, vec4(v, 0, 0, 0)}; }
ShaderProperty Vec(std::string name, vec4 v) { return {std::move(name), PropertyKind::Vector, v}; }

// 1 inside the rectangle between two corners (in either order), fading to 0 over soft units.
const char* kClipFunction = R"(
float ClipFactor(vec2 p, vec4 corners, float soft) {
    vec2 lo = min(corners.xy, corners.zw);
    vec2 hi = max(corners.xy, corners.zw);
    vec2 d = min(p - lo, hi - p);
    vec2 f = clamp(d / max(soft, 0.00001), 0.0, 1.0);
    return f.x * f.y;
}
)";

std::deque<ShaderDef> BuiltIns() {
    std::deque<ShaderDef> out;
    out.push_back({"Sprite",
                   "",
                   R"(
uniform sampler2D _MainTex;
void main() {
    gl_FragColor = texture2D(_MainTex, v_uv) * v_color;
}
)",
                   {Tex("_MainTex")}});

    // "_ClipRect" holds corners, "_UIClipRect" origin and size; both in world units.
    out.push_back(
        {"UI",
         "",
         std::string(kClipFunction) + R"(
uniform sampler2D _MainTex;
uniform vec4 _ClipRect;
uniform vec4 _UIClipRect;
uniform float _ClipSoftness;
void main() {
    vec4 c = texture2D(_MainTex, v_uv) * v_color;
    c *= ClipFactor(v_world, _ClipRect, _ClipSoftness);
    c *= ClipFactor(v_world, vec4(_UIClipRect.xy, _UIClipRect.xy + _UIClipRect.zw), _ClipSoftness);
    gl_FragColor = c;
}
)",
         {Tex("_MainTex"), Vec("_ClipRect", kNoCorners), Vec("_UIClipRect", kNoRect), Flt("_ClipSoftness", 0.01f)}});

    // Pen stamps and vector strokes: the texture times the vertex colour (vector strokes give
    // uv 0.5, 0.5 and the pen colour per vertex; stamps drawn with DrawTexture carry the
    // material's "_Color" as vertex colour), times "_Alpha".
    out.push_back({"Paint/Pen",
                   "",
                   R"(
uniform sampler2D _MainTex;
uniform float _Alpha;
uniform float _Cutoff;
void main() {
    vec4 c = texture2D(_MainTex, v_uv) * v_color * _Alpha;
    if (c.a < _Cutoff) discard;
    gl_FragColor = c;
}
)",
                   {Tex("_MainTex"), Flt("_Alpha", 1), Flt("_Cutoff", 0)}});

    // A canvas as a plain layer: tinted by the rgb of "_Color"; its alpha is not used.
    out.push_back({"Paint/Canvas",
                   "",
                   R"(
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform float _MaskTexSet;
uniform vec4 _Color;
uniform float _Alpha;
uniform float _Cutoff;
void main() {
    vec4 c = texture2D(_MainTex, v_uv) * v_color * vec4(_Color.rgb, 1.0) * _Alpha;
    if (_MaskTexSet > 0.5) c *= texture2D(_MaskTex, v_uv).a;
    if (c.a < _Cutoff) discard;
    gl_FragColor = c;
}
)",
                   {Tex("_MainTex"), Tex("_MaskTex"), Vec("_Color", vec4(1)), Flt("_Alpha", 1), Flt("_Cutoff", 0)}});

    // Reveals the source picture where the canvas has been painted.
    out.push_back({"Paint/Scribble",
                   "",
                   R"(
uniform sampler2D _SourceTex;
uniform sampler2D _RenderTex;
uniform sampler2D _MaskTex;
uniform float _MaskTexSet;
uniform float _Alpha;
uniform float _Cutoff;
void main() {
    vec4 c = texture2D(_SourceTex, v_uv) * texture2D(_RenderTex, v_uv).a * v_color * _Alpha;
    if (_MaskTexSet > 0.5) c *= texture2D(_MaskTex, v_uv).a;
    if (c.a < _Cutoff) discard;
    gl_FragColor = c;
}
)",
                   {Tex("_SourceTex"), Tex("_RenderTex"), Tex("_MaskTex"), Flt("_Alpha", 1), Flt("_Cutoff", 0)}});

    // A sprite clipped to "_MaskClip" and "_ClipRect2" (corners, in world units). With a mask
    // texture, "_ClipRect" is the origin and size of the area it covers and the mask's alpha
    // multiplies the sprite (nothing shows outside it); without one, "_ClipRect" is one more
    // clip by corners.
    out.push_back({"Mask",
                   "",
                   std::string(kClipFunction) + R"(
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform float _MaskTexSet;
uniform vec4 _MaskClip;
uniform vec4 _ClipRect;
uniform vec4 _ClipRect2;
void main() {
    vec4 c = texture2D(_MainTex, v_uv) * v_color;
    c *= ClipFactor(v_world, _MaskClip, 0.0);
    c *= ClipFactor(v_world, _ClipRect2, 0.0);
    if (_MaskTexSet > 0.5) {
        vec2 uv = (v_world - _ClipRect.xy) / _ClipRect.zw;
        float inside = step(0.0, uv.x) * step(uv.x, 1.0) * step(0.0, uv.y) * step(uv.y, 1.0);
        c *= texture2D(_MaskTex, uv).a * inside;
    } else {
        c *= ClipFactor(v_world, _ClipRect, 0.0);
    }
    gl_FragColor = c;
}
)",
                   {Tex("_MainTex"), Tex("_MaskTex"), Vec("_MaskClip", kNoCorners), Vec("_ClipRect", kNoCorners),
                    Vec("_ClipRect2", kNoCorners)}});
    return out;
}

// A deque, so the definitions stay where they are as the list grows.
std::deque<ShaderDef>& Registry() {
    static std::deque<ShaderDef> shaders = BuiltIns();
    return shaders;
}

}  // namespace

const std::string& CommonVertexShader() {
    static const std::string source = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_world;
void main() {
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_world = a_position.xy;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";
    return source;
}

const std::string& FragmentPrelude() {
    static const std::string source = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_world;
)";
    return source;
}

const ShaderDef* FindShader(std::string_view name) {
    for (auto& s : Registry())
        if (s.name == name) return &s;
    return nullptr;
}

void RegisterShader(ShaderDef def) {
    for (auto& p : def.properties)
        if (p.kind == PropertyKind::Texture) p.setName = p.name + "Set";
    for (auto& s : Registry())
        if (s.name == def.name) {
            s = std::move(def);
            return;
        }
    Registry().push_back(std::move(def));
}

std::vector<std::string> ShaderNames() {
    std::vector<std::string> out;
    for (auto& s : Registry()) out.push_back(s.name);
    return out;
}

}  // namespace eng
