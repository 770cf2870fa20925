/*
 * Holds property values by name in one map for each kind, without checking them against the
 * shader. Setters overwrite, getters fall back when a name is absent, and GpuResources reads the
 * values at each draw, so a change shows in the next draw of everything sharing the material.
 */
#pragma once
// A shader by name and its named properties. Blend factors travel as the floats
// "_BlendSrc" and "_BlendDst" (0 zero, 1 one, 5 source alpha, 10 one minus source alpha).
#include <map>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace eng {

class Material {
public:
    explicit Material(std::string shader) : shader_(std::move(shader)) {}
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    // Colours and vectors are separate maps, so one name can be in both; drawing then takes the
    // colour.
    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    void SetVector(const std::string& name, vec4 v) { vectors_[name] = v; }
    // Shares ownership, so the texture lives at least as long as this entry. A null pointer is
    // stored as an entry but reads back like a missing one.
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = std::move(t); }
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    float GetFloat(const std::string& name, float fallback = 0) const;
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    vec4 GetVector(const std::string& name, vec4 fallback = vec4(0)) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    // "_Color" and "_MainTex"
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, vec4>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

private:
    std::string shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, vec4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace eng
