/*
 * Puts each blocker on a shared stack as it wakes, and takes the newest off before destroying it,
 * so one waiting out its delay no longer counts.
 */
#include "framework/views/block_layer.h"

#include "engine/app/runtime.h"
#include "engine/scene/node.h"

namespace framework {

void BlockLayer::Show(const std::string& name) { eng::MakeFromTemplate(name); }

void BlockLayer::Remove(float delay) {
    if (blocks.empty()) return;
    eng::Ref<BlockLayer> top = blocks.back();
    blocks.pop_back();
    if (!top) return;  // went with its scene
    eng::Destroy(top->node(), delay > 0 ? delay : 0);
}

void BlockLayer::OnWake() { blocks.emplace_back(this); }

}  // namespace framework
