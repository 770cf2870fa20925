/*
 * Holds the parts of the table that need no argument types: the templates in the header find,
 * create and drop entries through these functions and do the typed work on the listener lists
 * themselves.
 */
#include "framework/bus/event_table.h"

#include <algorithm>

namespace framework {

// A new name gets an entry without a list, which Add then fills.
EventTable::Entry& EventTable::OnListenerAdding(const std::string& name) { return table_[name]; }

EventTable::Entry* EventTable::OnListenerRemoving(const std::string& name) {
    auto it = table_.find(name);
    // Null lets Remove return quietly without creating an entry.
    return it == table_.end() ? nullptr : &it->second;
}

// An emptied name is forgotten, so that it may later take listeners of another signature.
void EventTable::OnListenerRemoved(const std::string& name) {
    auto it = table_.find(name);
    if (it != table_.end() && it->second.Empty()) table_.erase(it);
}

std::string EventTable::CreateBroadcastSignatureException(const std::string& name) {
    return fmt::format("Broadcasting message \"{}\" but listeners have a different signature than the broadcaster.",
                       name);
}

void EventTable::Clear(const std::vector<std::string>& keep) {
    std::vector<std::string> gone;
    // Erasing inside this loop would invalidate its iterator, so the names are gathered first.
    for (auto& [name, entry] : table_)
        if (std::find(keep.begin(), keep.end(), name) == keep.end()) gone.push_back(name);
    for (auto& name : gone) table_.erase(name);
}

std::vector<std::string> EventTable::Describe() const {
    std::vector<std::string> lines;
    for (auto& [name, entry] : table_)
        lines.push_back(fmt::format("{}\t\t{} x{}", name, entry.signatureName, entry.list ? entry.list->size() : 0));
    return lines;
}

}  // namespace framework
