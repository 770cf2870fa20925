#pragma once
// Listeners by event name, each name with one signature. The game-wide bus (Messenger) and the
// per-object bus (MessengerBehaviour) are both one of these; they differ only in the errors they
// raise, which the table takes as a policy.
#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/bus/listener.h"

namespace framework {

class EventTable {
public:
    // The texts of a bus's errors; each function raises.
    struct Errors {
        void (*onAdd)(const std::string& message);
        void (*onRemove)(const std::string& message);
        void (*onDispatch)(const std::string& name, const std::string& message);
    };
    explicit EventTable(Errors errors) : errors_(errors) {}

    template <class... A>
    void Add(const std::string& name, Listener<A...> listener) {
        Entry& entry = OnListenerAdding(name);
        if (!entry.Empty() && entry.signature != typeid(Sig<A...>))
            errors_.onAdd(
                fmt::format("Attempting to add listener with inconsistent signature for event type {}. "
                            "Current listeners have type {} and listener being added has type {}",
                            name, entry.signatureName, SignatureName<A...>()));
        if (entry.Empty()) {
            entry.signature = typeid(Sig<A...>);
            entry.signatureName = SignatureName<A...>();
            entry.list = std::make_shared<List<A...>>();
        }
        static_cast<List<A...>&>(*entry.list).items.push_back(std::move(listener));
    }

    template <class... A>
    void Remove(const std::string& name, const Listener<A...>& listener) {
        Entry* entry = OnListenerRemoving(name);
        if (!entry) return;
        if (entry->Empty())
            errors_.onRemove(fmt::format(
                "Attempting to remove listener with for event type \"{}\" but current listener is null.", name));
        if (entry->signature != typeid(Sig<A...>))
            errors_.onRemove(
                fmt::format("Attempting to remove listener with inconsistent signature for event type {}. "
                            "Current listeners have type {} and listener being removed has type {}",
                            name, entry->signatureName, SignatureName<A...>()));
        auto& items = static_cast<List<A...>&>(*entry->list).items;
        for (size_t i = items.size(); i-- > 0;)
            if (items[i] == listener) {
                items.erase(items.begin() + static_cast<long>(i));
                break;
            }
        OnListenerRemoved(name);
    }

    template <class... A>
    void Dispatch(const std::string& name, const A&... args) {
        OnBroadcasting(name);
        auto it = table_.find(name);
        if (it == table_.end()) return;
        if (it->second.Empty() || it->second.signature != typeid(Sig<A...>))
            errors_.onDispatch(name, CreateBroadcastSignatureException(name));
        // The listeners of the moment: whatever they add or remove counts from the next dispatch.
        auto items = static_cast<List<A...>&>(*it->second.list).items;
        for (auto& listener : items)
            if (listener.Live()) listener(args...);
    }

    bool Has(const std::string& name) const { return table_.count(name) > 0; }
    // Forgets every name but the kept ones.
    void Clear(const std::vector<std::string>& keep = {});
    // "name\t\t(listeners)" lines, as the table's text form.
    std::vector<std::string> Describe() const;

private:
    template <class... A>
    struct Sig {};
    struct ListBase {
        virtual ~ListBase() = default;
        virtual bool empty() const = 0;
        virtual size_t size() const = 0;
    };
    template <class... A>
    struct List final : ListBase {
        std::vector<Listener<A...>> items;
        bool empty() const override { return items.empty(); }
        size_t size() const override { return items.size(); }
    };
    struct Entry {
        std::type_index signature = typeid(void);
        std::string signatureName;
        std::shared_ptr<ListBase> list;  // none until the first listener
        bool Empty() const { return !list || list->empty(); }
    };

    Entry& OnListenerAdding(const std::string& name);
    Entry* OnListenerRemoving(const std::string& name);
    void OnListenerRemoved(const std::string& name);
    void OnBroadcasting(const std::string&) {}
    static std::string CreateBroadcastSignatureException(const std::string& name);

    Errors errors_;
    std::map<std::string, Entry> table_;
};

}  // namespace framework
