/*
 * Finds a node by exact name, depth first and parent before children; an inactive node hides
 * everything below it.
 */
#include "framework/utils/find_active.h"

#include "engine/scene/world.h"

namespace framework {

namespace {

eng::Node* FindActive(eng::Node* node, std::string_view name) {
    if (!node->activeItself()) return nullptr;
    if (node->name() == name) return node;
    for (auto& child : node->children())
        if (eng::Node* found = FindActive(child.get(), name)) return found;
    return nullptr;
}

}  // namespace

eng::Node* FindActive(eng::World& world, std::string_view name) {
    eng::Node* found = nullptr;
    world.ForEachRoot([&](eng::Node* root) {
        // The callback cannot stop the walk, so later roots are skipped once one has matched.
        if (!found) found = FindActive(root, name);
    });
    return found;
}

}  // namespace framework
