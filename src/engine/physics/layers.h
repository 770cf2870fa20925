#pragma once
// Node layers 0..31 by name, and masks of them for queries and contacts. The names live in one
// list; "Default" is layer 0.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/fields.h"

namespace eng {

// Replaces the layer names; entry i names layer i (empty entries are unnamed).
void SetLayerNames(std::vector<std::string> names);
// -1 when no layer has that name.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);

struct LayerMask {
    uint32_t value = 0xFFFFFFFFu;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask None() { return {0}; }
    static constexpr LayerMask Layer(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    // Unknown names are logged and add nothing.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);
    static LayerMask FromNames(const std::vector<std::string>& names);

    bool Has(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    friend bool operator==(LayerMask, LayerMask) = default;
};

// In files: a number (the raw mask), a layer name, or a list of layer names.
template <>
struct FieldCodec<LayerMask> {
    static void Load(LayerMask& f, const YAML::Node& y, LoadContext& c);
};

}  // namespace eng
