/*
 * Maps layer names to bit positions and builds masks from names. A mask keeps positions, not
 * names, so SetLayerNames has to run before masks are built or loaded by name; renaming later does
 * not change them.
 */
#include "engine/physics/layers.h"

#include "engine/base/log.h"

namespace eng {

namespace {

std::vector<std::string>& Names() {
    static std::vector<std::string> names = {"Default"};
    return names;
}

template <class List>
LayerMask MaskOf(const List& names) {
    LayerMask mask = LayerMask::None();
    for (const auto& name : names) {
        int layer = NameToLayer(name);
        if (layer < 0)
            LogError("no layer named '{}'", std::string(name));
        else
            mask.value |= 1u << layer;
    }
    return mask;
}

}  // namespace

void SetLayerNames(std::vector<std::string> names) {
    // A mask has 32 bits, so names from entry 32 on are dropped.
    if (names.size() > 32) names.resize(32);
    Names() = std::move(names);
}

int NameToLayer(std::string_view name) {
    const auto& names = Names();
    // The lowest index wins for a repeated name, and an empty name finds nothing.
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerToName(int layer) {
    const auto& names = Names();
    return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : std::string();
}

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) { return MaskOf(names); }
LayerMask LayerMask::FromNames(const std::vector<std::string>& names) { return MaskOf(names); }

void FieldCodec<LayerMask>::Load(LayerMask& f, const YAML::Node& y, LoadContext& c) {
    auto add = [&](const YAML::Node& item) {
        int layer = NameToLayer(item.Scalar());
        if (layer < 0) return c.Error(item, "no layer named '" + item.Scalar() + "'");
        f.value |= 1u << layer;
    };
    if (y.IsScalar()) {
        int64_t raw = 0;
        // A scalar that parses as a number is taken as raw bits before names are tried: 5 means
        // layers 0 and 2, and -1 sets all 32 bits.
        if (YAML::convert<int64_t>::decode(y, raw)) {
            f.value = static_cast<uint32_t>(raw);
            return;
        }
        f = LayerMask::None();
        return add(y);
    }
    if (!y.IsSequence()) return c.Error(y, "expected a layer name, a list of them or a number");
    f = LayerMask::None();
    for (const auto& item : y) {
        if (!item.IsScalar()) return c.Error(item, "expected a layer name");
        // Inside a list a number is looked up as a layer name, not used as bits.
        add(item);
    }
}

}  // namespace eng
