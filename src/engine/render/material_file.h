#pragma once
// Materials as files, so that several components of a scene can share one: a mask that writes
// its clip into a material, and the sprites drawn with it, name the same file and get the same
// material (the store keeps one a file).
//
//   # materials/workshop/window.yaml
//   shader: Mask
//   floats: {_Alpha: 1}
//   colors: {_Color: "#ffffff"}
//   vectors: {_MaskClip: [-1, -1, 1, 1]}
#include <memory>
#include <string>

#include "engine/render/material.h"

namespace eng {

// The material a file's text describes; nothing (and `error` says why) when it cannot be read
// or names a shader that is not there.
std::shared_ptr<Material> ParseMaterial(const std::string& text, std::string& error);

// Lets scene files name materials by path ("materials/workshop/window.yaml").
void RegisterMaterialLoader();

}  // namespace eng
