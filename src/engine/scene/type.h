#pragma once
// What scene files and messages by name know of a component: its fields and its handlers,
// declared once in a static Describe:
//
//   static void Describe(Type<MakeMedicinePopup>& type) {
//       type.Base<MakePopup>()
//           .Field("bottom", &MakeMedicinePopup::bottom)
//           .Handler("OnToolMedicineBowlHover", &MakeMedicinePopup::OnToolMedicineBowlHover);
//   }
//
// A message picks, on each component, the handler of that name whose parameters fit the
// arguments; a handler without parameters always fits.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/value.h"

namespace eng {

class LoadContext;

struct FieldInfo {
    std::string name;
    std::function<void(Component*, const YAML::Node&, LoadContext&)> load;
};

struct HandlerInfo {
    std::string name;
    size_t arity = 0;
    // Returns nothing when the arguments do not fit; otherwise the handler's result.
    std::function<std::optional<Value>(Component*, std::span<const Value>)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;
    std::vector<const TypeInfo*> bases;

    const FieldInfo* FindField(std::string_view field) const;
    bool HasHandler(std::string_view handler) const;
    // Calls the best fitting handler; nothing when none fits.
    std::optional<Value> Call(Component* c, std::string_view handler, std::span<const Value> args) const;
    std::vector<std::string> FieldNames() const;
};

template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info_(info) {}

    // Brings in the fields and handlers of a base class.
    template <class B>
    Type& Base() {
        static_assert(std::is_base_of_v<B, T>);
        Type<B> base(info_);
        B::Describe(base);
        return *this;
    }

    // C is T or one of its bases, so inherited members can be named as &T::member.
    template <class C, class M>
    Type& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back({std::move(name), [member](Component* c, const YAML::Node& yaml, LoadContext& ctx) {
                                    FieldCodec<M>::Load(static_cast<T*>(c)->*member, yaml, ctx);
                                }});
        return *this;
    }

    template <class C, class R, class... A>
    Type& Handler(std::string name, R (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.handlers.push_back({std::move(name), sizeof...(A), [method](Component* c, std::span<const Value> args) {
                                      return CallWith<C, R, A...>(static_cast<T*>(c), method, args,
                                                                  std::index_sequence_for<A...>{});
                                  }});
        return *this;
    }

private:
    // A node given where a handler takes a component is that node's component of the type.
    template <class U>
    static std::optional<U> ArgAs(const Value& v) {
        if (auto direct = v.template As<U>()) return direct;
        if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Component, std::remove_pointer_t<U>>) {
            if (auto node = v.template As<Node*>(); node && *node)
                if (auto* c = (*node)->template Get<std::remove_pointer_t<U>>()) return c;
        }
        return std::nullopt;
    }

    template <class C, class R, class... A, size_t... I>
    static std::optional<Value> CallWith(C* self, R (C::*method)(A...), std::span<const Value> args,
                                         std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) return std::nullopt;
        std::tuple<std::optional<std::remove_cvref_t<A>>...> converted{ArgAs<std::remove_cvref_t<A>>(args[I])...};
        if (!(std::get<I>(converted).has_value() && ...)) return std::nullopt;
        if constexpr (std::is_void_v<R>) {
            (self->*method)(*std::get<I>(converted)...);
            return Value();
        } else {
            return Value((self->*method)(*std::get<I>(converted)...));
        }
    }

    TypeInfo& info_;
};

// Every component type that scene files or messages may name.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T>
    const TypeInfo& Add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->create = [] { return std::make_unique<T>(); };
        Type<T> builder(*info);
        T::Describe(builder);
        return Insert(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::unique_ptr<Component> Create(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    const TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, const TypeInfo*> byType_;
};

// Calls the handler of that name on one component; false when it has none that fits.
bool CallHandler(Component* c, std::string_view handler, std::span<const Value> args);

}  // namespace eng
