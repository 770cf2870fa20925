#pragma once
// Built-in shaders by name. Materials name a shader; the renderer compiles it on first use and
// feeds it the material's properties by name (uniforms carry the property names, e.g.
// "_Color"). Every texture property also gets a float uniform "<name>Set", 1 when the material
// sets that texture. Colours reach shaders premultiplied: textures on upload, vertex colours in
// the vertex shader.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace eng {

enum class PropertyKind { Float, Vector, Texture };

struct ShaderProperty {
    std::string name;
    PropertyKind kind = PropertyKind::Float;
    vec4 fallback{0};     // floats use x; textures fall back to plain white
    std::string setName;  // textures: "<name>Set", filled in on registration
};

struct ShaderDef {
    std::string name;
    std::string vertexSource;  // empty: the common vertex shader
    std::string fragmentSource;
    std::vector<ShaderProperty> properties;
};

// The common vertex shader: attributes a_position, a_uv, a_color; uniform u_mvp; varyings
// v_uv, v_color (premultiplied) and v_world (the position before projection).
const std::string& CommonVertexShader();
// Precision and varyings every fragment shader starts with.
const std::string& FragmentPrelude();

const ShaderDef* FindShader(std::string_view name);
// Adds a shader or replaces one of the same name; do it before the shader is first drawn with.
void RegisterShader(ShaderDef def);
std::vector<std::string> ShaderNames();

}  // namespace eng
