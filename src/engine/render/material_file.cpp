/*
 * Builds materials from YAML text and hooks them into asset loading by path. ParseMaterial checks
 * the shader first, then fills in floats, colours and vectors, and gives up on the first bad entry
 * with a message in error. RegisterMaterialLoader installs a resolver that adds the parser to the
 * current store when needed, then lets the store load the file.
 */
#include "engine/render/material_file.h"

#include <yaml-cpp/yaml.h>

#include "engine/base/log.h"
#include "engine/render/shaders.h"
#include "engine/resources/store.h"
#include "engine/scene/fields.h"

namespace eng {

namespace {

bool Colour(const YAML::Node& y, Color& out) {
    if (y.IsScalar()) {
        unsigned r = 0, g = 0, b = 0, a = 255;
        const std::string& s = y.Scalar();
        // The length test is needed because sscanf ignores trailing text. "#ff8000" gives 1, about
        // 0.5 and 0, with alpha left at 1.
        if (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) {
        } else if (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
        } else {
            return false;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    // List values are taken as they are, not divided by 255, and a missing fourth one means
    // opaque. An entry that is no number throws, which ParseMaterial catches.
    if (!y.IsSequence() || y.size() < 3 || y.size() > 4) return false;
    out = {y[0].as<float>(), y[1].as<float>(), y[2].as<float>(), y.size() == 4 ? y[3].as<float>() : 1.0f};
    return true;
}

}  // namespace

std::shared_ptr<Material> ParseMaterial(const std::string& text, std::string& error) {
    try {
        YAML::Node root = YAML::Load(text);
        if (!root.IsMap() || !root["shader"]) {
            error = "a material names its shader";
            return nullptr;
        }
        std::string shader = root["shader"].as<std::string>();
        // Refused at load time, so a misspelt shader is reported with its file instead of being
        // drawn as Sprite.
        if (!FindShader(shader)) {
            error = "no shader '" + shader + "'";
            return nullptr;
        }
        auto material = std::make_shared<Material>(shader);
        // The number picks the branch below; a section that is absent is skipped, while one that
        // is not a map is an error.
        for (const auto& [key, kind] : {std::pair{"floats", 0}, {"colors", 1}, {"vectors", 2}}) {
            YAML::Node list = root[key];
            if (!list) continue;
            if (!list.IsMap()) {
                error = std::string(key) + ": expected a map of properties";
                return nullptr;
            }
            for (auto it = list.begin(); it != list.end(); ++it) {
                std::string name = it->first.as<std::string>();
                if (kind == 0) {
                    material->SetFloat(name, it->second.as<float>());
                } else if (kind == 1) {
                    Color c;
                    if (!Colour(it->second, c)) {
                        error = name + ": expected a colour as #rrggbb, #rrggbbaa or [r, g, b, a]";
                        return nullptr;
                    }
                    material->SetColor(name, c);
                } else {
                    YAML::Node v = it->second;
                    if (!v.IsSequence() || v.size() != 4) {
                        error = name + ": expected four numbers";
                        return nullptr;
                    }
                    material->SetVector(name, {v[0].as<float>(), v[1].as<float>(), v[2].as<float>(), v[3].as<float>()});
                }
            }
        }
        return material;
    } catch (const YAML::Exception& e) {
        // Both broken YAML and a value of the wrong type, such as a word under floats, end up
        // here.
        error = e.what();
        return nullptr;
    }
}

void RegisterMaterialLoader() {
    // The store caches what it loads, so everything naming one file shares its material.
    AssetResolver::Register<Material>([](const std::string& path) -> std::shared_ptr<Material> {
        // Looked up on every call, as the current store may differ from the one seen last time;
        // the loader is then added once to each store.
        ResourceStore* store = ResourceStore::Current();
        if (!store) return nullptr;
        if (!store->HasLoader(typeid(Material)))
            store->AddLoader<Material>({".yaml"}, [](const AssetFile& f) -> std::shared_ptr<Material> {
                std::vector<uint8_t> bytes;
                if (!f.ReadBytes(bytes)) return nullptr;
                std::string error;
                auto material = ParseMaterial(std::string(bytes.begin(), bytes.end()), error);
                if (!material) LogError("{}: {}", f.path, error);
                return material;
            });
        return store->Load<Material>(path);
    });
}

}  // namespace eng
