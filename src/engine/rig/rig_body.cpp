/*
 * Turns a rig's data into nodes and draws its slots. EnsureBuilt is the way in: it runs Build once
 * per rig, then OnBuilt, and the lookups and SetSkin call it first. Build fills bones_ and slots_
 * in the order of the rig's own lists, so an index into the data is also an index into these, and
 * hands both to core_ for posing. Emit later reads what the slots show.
 */
#include "engine/rig/rig_body.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/rig/rig_system.h"

namespace eng {

namespace {

// Takes over the first unclaimed child of that name, or makes one.
Node* Adopt(Node* parent, const std::string& name, std::vector<Node*>& claimed) {
    // claimed keeps two entries of the same name under one parent apart: the first takes the
    // existing child, the second gets another or a new node.
    for (int i = 0; i < parent->childCount(); ++i) {
        Node* c = parent->child(i);
        if (c->name() == name && !c->destroying() && std::find(claimed.begin(), claimed.end(), c) == claimed.end()) {
            claimed.push_back(c);
            return c;
        }
    }
    Node* made = Node::Create(name, parent);
    made->SetLayer(parent->layer());
    claimed.push_back(made);
    return made;
}

}  // namespace

void FieldCodec<AnimationName>::Load(AnimationName& f, const YAML::Node& y, LoadContext& c) {
    if (!detail::ReadScalar(y, c, f.value) || f.value.empty()) return;
    // The rig field may come later in the file, so the check waits until all is read.
    Node* owner = c.owner;
    LoadContext* ctx = &c;
    YAML::Node at = y;
    std::string name = f.value;
    c.Defer([owner, ctx, at, name] {
        // With no body or no rig on the owner there is nothing to check against, and the name
        // passes without an error.
        auto* body = owner ? owner->Get<RigBody>() : nullptr;
        if (body && body->rig && body->rig->FindAnimation(name) < 0)
            ctx->Error(at, fmt::format("rig '{}' has no animation '{}'", body->rig->source, name));
    });
}

void RigBody::Describe(Type<RigBody>& type) {
    type.Base<Renderable>().Field("rig", &RigBody::rig).Field("pace", &RigBody::pace);
}

void RigBody::OnWake() { EnsureBuilt(); }

void RigBody::EnsureBuilt() {
    if (!tracked_) {
        tracked_ = true;
        TrackRig(this);
    }
    if (built_) return;
    // Set before building, so that a call from OnBuilt that comes back here returns at once
    // instead of building again.
    built_ = true;
    Build();
    OnBuilt();
}

// The old rig may be freed by the assignment, so the rebuild must follow directly: until Bind
// runs, core_ still points at the old data.
void RigBody::SetRig(std::shared_ptr<RigData> data) {
    rig = std::move(data);
    built_ = false;
    EnsureBuilt();
}

// Destroys no nodes: on a rebuild, those whose parent and name still match are taken over.
void RigBody::Build() {
    bones_.clear();
    slots_.clear();
    if (!rig) {
        core_.Bind(nullptr, {}, {});
        return;
    }
    std::vector<Node*> claimed;
    for (auto& b : rig->bones) {
        // Parents must stand before their children in rig->bones, since bones_ is read while it is
        // being filled: a bone with parent 1 needs bones_[1] made already. A negative parent means
        // the rig's own node.
        Node* parent = b.parent >= 0 ? bones_[b.parent].get() : node();
        Node* bone = Adopt(parent, b.name, claimed);
        bone->SetLocalPosition({b.position, 0});
        bone->SetLocalAngles({0, 0, b.rotation});
        bone->SetLocalScale({b.scale, 1});
        bones_.emplace_back(bone);
    }
    for (size_t i = 0; i < rig->slots.size(); ++i) {
        const SlotData& s = rig->slots[i];
        Node* slotNode = Adopt(bones_[s.bone].get(), s.name, claimed);
        RigSlot* slot = slotNode->Get<RigSlot>();
        if (!slot) slot = slotNode->Add<RigSlot>();
        slots_.emplace_back(slot);
        slot->Setup(s.name, static_cast<int>(i), {});
    }
    const SkinData* skin = rig->Skin(skin_);
    for (size_t i = 0; i < rig->slots.size(); ++i) {
        const SlotData& s = rig->slots[i];
        // A slot the skin does not mention shows its own displays, as do all slots when the rig
        // lacks the skin.
        const auto* displays = skin ? skin->For(static_cast<int>(i)) : nullptr;
        ApplyDisplays(static_cast<int>(i), displays ? *displays : s.displays);
        // Clamped to the displays there are: display 2 with two displays becomes 1, and with none
        // it becomes -1.
        slots_[i]->SetDisplayIndex(std::min(s.display, slots_[i]->displayCount() - 1));
        slots_[i]->SetColor(s.color);
    }
    core_.Bind(rig.get(), bones_, slots_);
}

// Where a picture must sit under its slot's bone so that it shows where it was drawn.
vec2 RigBody::DrawnPlace(int slotIndex, const Sprite& sprite) const {
    // Needs rig->drawingOrigin, which the caller checks. Drawing y runs down and node y up, hence
    // the swapped signs. With a centre of (2.5, 1.3), an origin of (2, 3) and bones adding up to
    // (0.5, 1), the place is (0, 0.7). Only the bones' setup positions are summed; rotation and
    // scale do not enter.
    float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
    vec2 centre = (sprite.drawingOffset + sprite.size() * 0.5f) / ppu;  // units, y down
    vec2 origin = *rig->drawingOrigin / 100.0f;
    vec2 bone(0);
    for (int b = rig->slots[slotIndex].bone; b >= 0; b = rig->bones[b].parent) bone += rig->bones[b].position;
    return {centre.x - origin.x - bone.x, origin.y - centre.y - bone.y};
}

void RigBody::ApplyDisplays(int slotIndex, const std::vector<DisplayData>& displays) {
    RigSlot* slot = slots_[slotIndex].get();
    if (!slot) return;
    Node* slotNode = slot->node();
    std::vector<Node*> claimed;
    std::vector<Ref<Node>> nodes;
    // The display nodes there are stay (with what hangs under them); only their pictures change.
    for (int i = 0; i < static_cast<int>(displays.size()); ++i) {
        Node* shown = slot->display(i);
        if (!shown) shown = Adopt(slotNode, DisplayNodeName(displays[i].picture), claimed);
        claimed.push_back(shown);
        // Keeps the sibling order equal to the display order.
        shown->SetSiblingIndex(i);
        auto* picture = shown->Get<RigPicture>();
        if (!picture) picture = shown->Add<RigPicture>();
        picture->picture = displays[i].picture;
        picture->sprite = displays[i].sprite;
        if (rig->drawingOrigin && displays[i].sprite)
            shown->SetLocalPosition(vec3(DrawnPlace(slotIndex, *displays[i].sprite), 0));
        nodes.emplace_back(shown);
    }
    // Displays the new list has no room for stay as nodes but never show.
    for (int i = static_cast<int>(displays.size()); i < slot->displayCount(); ++i)
        if (Node* extra = slot->display(i)) extra->Activate(false);
    // Read before Setup replaces the node list, then set again if the new list still reaches that
    // far. Index 2 is not set again on a list of two.
    int index = slot->displayIndex();
    slot->Setup(slot->slotName(), slotIndex, std::move(nodes));
    if (index >= 0 && index < slot->displayCount()) slot->SetDisplayIndex(index);
}

bool RigBody::SetSkin(const std::string& name) {
    EnsureBuilt();
    std::string wanted = name.empty() ? "default" : name;
    const SkinData* skin = rig ? rig->Skin(wanted) : nullptr;
    // The default skin is accepted even when the rig has no skin of that name, and then means the
    // slots' own displays. Any other unknown name changes nothing.
    if (!skin && wanted != "default") {
        LogError("rig '{}' has no skin '{}'", rig ? rig->source : std::string("?"), wanted);
        return false;
    }
    skin_ = wanted;
    if (!rig) return true;
    for (size_t i = 0; i < rig->slots.size(); ++i) {
        // Every slot is set again, also those the new skin does not mention, so no picture of the
        // previous skin stays behind.
        const auto* displays = skin ? skin->For(static_cast<int>(i)) : nullptr;
        ApplyDisplays(static_cast<int>(i), displays ? *displays : rig->slots[i].displays);
    }
    return true;
}

RigSlot* RigBody::FindSlot(std::string_view name) {
    EnsureBuilt();
    int i = rig ? rig->FindSlot(name) : -1;
    // Null for an unknown name, and also when the slot found has since been destroyed.
    return i >= 0 ? slots_[i].get() : nullptr;
}

Node* RigBody::FindBone(std::string_view name) {
    EnsureBuilt();
    int i = rig ? rig->FindBone(name) : -1;
    return i >= 0 ? bones_[i].get() : nullptr;
}

void RigBody::Emit(DrawList& list) {
    // slots_ follows the rig's slot list, so later slots are emitted after earlier ones.
    for (auto& ref : slots_) {
        RigSlot* slot = ref.get();
        if (!slot || !slot->isActiveAndEnabled()) continue;
        Node* shown = slot->display(slot->displayIndex());
        if (!shown || !shown->activeInTree()) continue;
        auto* picture = shown->Get<RigPicture>();
        if (!picture || !picture->sprite || !picture->isActiveAndEnabled()) continue;
        // Slot and picture colours multiply, and the list's alpha scales alpha alone: 0.5 from the
        // slot, 1 from the picture and 0.5 from the list give 0.25.
        Color color = slot->color() * picture->color;
        color.a *= list.alpha;
        DrawState state;
        state.texture = picture->sprite->texture.get();
        EmitSprite(list, state, *picture->sprite, shown->localToWorld(), color);
    }
}

}  // namespace eng
