/*
 * Finds component types by name or by C++ type and calls their handlers by name. A TypeInfo
 * searches its own field and handler lists; the registry owns the TypeInfo objects and hands out
 * plain pointers to them. CallHandler joins the two: it goes from a component to its type and
 * tells whether a handler ran.
 */
#include "engine/scene/type.h"

#include "engine/base/log.h"

namespace eng {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // Later declarations win, so a derived class may redeclare a base field.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == field) return &*it;
    return nullptr;
}

bool TypeInfo::HasHandler(std::string_view handler) const {
    for (auto& h : handlers)
        if (h.name == handler) return true;
    return false;
}

// A handler whose arguments do not convert returns nothing, so the search moves on to the next one
// of that name and arity.
std::optional<Value> TypeInfo::Call(Component* c, std::string_view handler, std::span<const Value> args) const {
    // Derived handlers are declared after base ones: search from the end so overrides win.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->name == handler && it->arity == args.size())
            if (auto result = it->call(c, args)) return result;
    // No handler took the arguments, so one without parameters is called and they are dropped.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->name == handler && it->arity == 0) return it->call(c, {});
    return std::nullopt;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out;
    for (auto& f : fields) out.push_back(f.name);
    return out;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

// The first registration of a name wins: a later one is freed and its caller gets the existing
// entry, so pointers handed out earlier stay good.
const TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    auto existing = byName_.find(info->name);
    if (existing != byName_.end()) return *existing->second;
    const TypeInfo* raw = info.get();
    byType_[info->type] = raw;
    byName_.emplace(info->name, std::move(info));
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Gives nullptr for an unknown name and for a type without a create function, such as an abstract
// base.
std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
    const TypeInfo* info = Find(name);
    if (!info || !info->create) return nullptr;
    return info->create();
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, info] : byName_) out.push_back(name);
    return out;
}

// A void handler counts as called, since it yields an empty Value rather than nothing.
bool CallHandler(Component* c, std::string_view handler, std::span<const Value> args) {
    if (!c || !c->type()) return false;
    return c->type()->Call(c, handler, args).has_value();
}

}  // namespace eng
