#pragma once
// How scene and template files fill a component's fields. FieldCodec<T>::Load reads one YAML
// value into a field of type T; errors go to the LoadContext with the file and line.
// Modules teach it their own types: a struct with a static Describe(Struct<S>&), an enum
// with a specialisation of EnumNames, an asset type with AssetResolver::Register.
#include <yaml-cpp/yaml.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/event.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"

namespace eng {

class Component;

// What a field loader needs of the file being built.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual void Error(const YAML::Node& at, const std::string& message) = 0;
    // Runs fn once every node of the file exists (references are resolved then).
    virtual void Defer(std::function<void()> fn) = 0;
    // "Bottom/MachineTool" from the file's root, "./Child" or "../Sibling" from the owner,
    // "/Canvas" from the scene; nullptr after an error.
    virtual Node* ResolveNode(const YAML::Node& at, const std::string& path) = 0;
    virtual std::shared_ptr<void> LoadAsset(std::type_index type, const YAML::Node& at, const std::string& path) = 0;
    Node* owner = nullptr;
};

// Asset loaders by type, filled in by the resource store.
class AssetResolver {
public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& path)>;
    template <class T>
    static void Register(std::function<std::shared_ptr<T>(const std::string&)> load) {
        Loaders()[typeid(T)] = [load](const std::string& path) { return std::static_pointer_cast<void>(load(path)); };
    }
    template <class T>
    static std::shared_ptr<T> Resolve(const std::string& path) {
        auto it = Loaders().find(typeid(T));
        if (it == Loaders().end()) return nullptr;
        return std::static_pointer_cast<T>(it->second(path));
    }
    static std::shared_ptr<void> Resolve(std::type_index type, const std::string& path);
    static bool Has(std::type_index type) { return Loaders().count(type) != 0; }

private:
    static std::map<std::type_index, Loader>& Loaders();
};

// Enum names, by specialisation:
//   template <> struct EnumNames<BackEffect> { static constexpr std::pair<const char*, int> values[] = {...}; };
template <class E>
struct EnumNames;

template <class S>
class Struct {
public:
    template <class M>
    Struct& Field(std::string name, M S::*member);
    std::vector<std::pair<std::string, std::function<void(S&, const YAML::Node&, LoadContext&)>>> fields;
};

template <class T, class = void>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

namespace detail {
bool ReadScalar(const YAML::Node& y, LoadContext& ctx, bool& out);
bool ReadScalar(const YAML::Node& y, LoadContext& ctx, int& out);
bool ReadScalar(const YAML::Node& y, LoadContext& ctx, float& out);
bool ReadScalar(const YAML::Node& y, LoadContext& ctx, std::string& out);
bool ReadFloats(const YAML::Node& y, LoadContext& ctx, float* out, int min, int max);
bool ReadColor(const YAML::Node& y, LoadContext& ctx, Color& out);
void ReadPersistentCalls(const YAML::Node& y, LoadContext& ctx, std::vector<PersistentCall>& out);
// The first component on the node that match accepts (one of a type, or of a type derived from it).
Component* FindComponent(Node* node, bool (*match)(Component*));
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Load(bool& f, const YAML::Node& y, LoadContext& c) { detail::ReadScalar(y, c, f); }
};
template <>
struct FieldCodec<int> {
    static void Load(int& f, const YAML::Node& y, LoadContext& c) { detail::ReadScalar(y, c, f); }
};
template <>
struct FieldCodec<float> {
    static void Load(float& f, const YAML::Node& y, LoadContext& c) { detail::ReadScalar(y, c, f); }
};
template <>
struct FieldCodec<std::string> {
    static void Load(std::string& f, const YAML::Node& y, LoadContext& c) { detail::ReadScalar(y, c, f); }
};
template <>
struct FieldCodec<vec2> {
    static void Load(vec2& f, const YAML::Node& y, LoadContext& c) { detail::ReadFloats(y, c, &f.x, 2, 2); }
};
template <>
struct FieldCodec<vec3> {
    // [x, y] leaves z at 0
    static void Load(vec3& f, const YAML::Node& y, LoadContext& c) {
        f.z = 0;
        detail::ReadFloats(y, c, &f.x, 2, 3);
    }
};
template <>
struct FieldCodec<vec4> {
    static void Load(vec4& f, const YAML::Node& y, LoadContext& c) { detail::ReadFloats(y, c, &f.x, 4, 4); }
};
template <>
struct FieldCodec<Color> {
    // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1
    static void Load(Color& f, const YAML::Node& y, LoadContext& c) { detail::ReadColor(y, c, f); }
};
template <>
struct FieldCodec<Rect> {
    static void Load(Rect& f, const YAML::Node& y, LoadContext& c) { detail::ReadFloats(y, c, &f.x, 4, 4); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Load(E& f, const YAML::Node& y, LoadContext& c) {
        if (!y.IsScalar()) return c.Error(y, "expected a name or a number");
        const std::string& s = y.Scalar();
        for (auto& [name, value] : EnumNames<E>::values)
            if (s == name) {
                f = static_cast<E>(value);
                return;
            }
        int n = 0;
        if (YAML::convert<int>::decode(y, n)) {
            f = static_cast<E>(n);
            return;
        }
        std::string known;
        for (auto& [name, value] : EnumNames<E>::values) known += std::string(known.empty() ? "" : ", ") + name;
        c.Error(y, "unknown value '" + s + "' (one of " + known + ")");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Load(std::vector<T>& f, const YAML::Node& y, LoadContext& c) {
        if (!y.IsSequence()) return c.Error(y, "expected a list");
        f.clear();
        f.resize(y.size());
        for (size_t i = 0; i < y.size(); ++i) FieldCodec<T>::Load(f[i], y[i], c);
    }
};

// A reference to a node, or to the component of type T on it.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Load(Ref<T>& f, const YAML::Node& y, LoadContext& c) {
        if (y.IsNull()) {
            f = nullptr;
            return;
        }
        if (!y.IsScalar()) return c.Error(y, "expected a path");
        std::string path = y.Scalar();
        Ref<T>* field = &f;
        YAML::Node at = y;
        LoadContext* ctx = &c;
        c.Defer([field, at, path, ctx] {
            Node* node = ctx->ResolveNode(at, path);
            if (!node) return;
            if constexpr (std::is_same_v<T, Node>) {
                *field = node;
            } else {
                // A field of a base type (a Graphic) takes any component derived from it (an Image).
                auto comp = dynamic_cast<T*>(
                    detail::FindComponent(node, [](Component* each) { return dynamic_cast<T*>(each) != nullptr; }));
                if (!comp) return ctx->Error(at, "'" + path + "' has no such component");
                *field = comp;
            }
        });
    }
};

template <class... A>
struct FieldCodec<Event<A...>> {
    static void Load(Event<A...>& f, const YAML::Node& y, LoadContext& c) {
        detail::ReadPersistentCalls(y, c, f.persistent);
    }
};

// Assets: loaded by path through the resolver of their type.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<!std::is_same_v<T, void>>> {
    static void Load(std::shared_ptr<T>& f, const YAML::Node& y, LoadContext& c) {
        if (y.IsNull()) {
            f = nullptr;
            return;
        }
        if (!y.IsScalar()) return c.Error(y, "expected a path");
        f = std::static_pointer_cast<T>(c.LoadAsset(typeid(T), y, y.Scalar()));
    }
};

// Structs: a map of their described fields.
template <class S>
struct FieldCodec<S, std::void_t<decltype(&S::Describe), std::enable_if_t<std::is_class_v<S>>>> {
    static void Load(S& f, const YAML::Node& y, LoadContext& c) {
        if (!y.IsMap()) return c.Error(y, "expected a map of fields");
        static const Struct<S> desc = [] {
            Struct<S> d;
            S::Describe(d);
            return d;
        }();
        for (auto it = y.begin(); it != y.end(); ++it) {
            std::string key = it->first.Scalar();
            bool found = false;
            for (auto& [name, load] : desc.fields)
                if (name == key) {
                    load(f, it->second, c);
                    found = true;
                    break;
                }
            if (!found) c.Error(it->first, "unknown field '" + key + "'");
        }
    }
};

template <class S>
template <class M>
Struct<S>& Struct<S>::Field(std::string name, M S::*member) {
    fields.emplace_back(std::move(name),
                        [member](S& s, const YAML::Node& y, LoadContext& c) { FieldCodec<M>::Load(s.*member, y, c); });
    return *this;
}

}  // namespace eng
