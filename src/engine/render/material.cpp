/*
 * Looks up named properties with find, so asking for a missing one returns the caller's fallback
 * and does not add an entry, which would otherwise make HasFloat report a value nobody set.
 */
#include "engine/render/material.h"

namespace eng {

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

vec4 Material::GetVector(const std::string& name, vec4 fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace eng
