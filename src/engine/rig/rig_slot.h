#pragma once
// The parts of a built rig that code and templates can reach. A slot is a node under its
// bone with a RigSlot; its displays are its first children, in display-index order, each with
// a RigPicture. Other children (colliders, particles) may follow them. Only the shown display
// is active, so whatever hangs under a hidden one is switched off with it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace eng {

struct Sprite;

// One display of a slot: the picture it shows. The rig's renderer draws it in slot order.
class RigPicture final : public Component {
public:
    static void Describe(Type<RigPicture>& type);

    std::string picture;             // the name it was resolved from
    std::shared_ptr<Sprite> sprite;  // none: shows nothing
    Color color = Color::White();
};

class RigSlot final : public Component {
public:
    static void Describe(Type<RigSlot>& type);

    const std::string& slotName() const { return slotName_; }
    int slotIndex() const { return slotIndex_; }

    int displayIndex() const { return displayIndex_; }
    // -1 hides the slot; an index it has not is an error that leaves it unchanged.
    bool SetDisplayIndex(int index);
    int displayCount() const { return static_cast<int>(displays_.size()); }
    Node* display(int index) const;
    // The index of the display showing that picture (its full name or the part after the
    // last '#' or '/'), or -1.
    int FindDisplay(std::string_view picture) const;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // Used by the rig when it builds.
    void Setup(std::string name, int index, std::vector<Ref<Node>> displays);

private:
    void ShowDisplays();

    std::string slotName_;
    int slotIndex_ = -1;
    std::vector<Ref<Node>> displays_;
    int displayIndex_ = -1;
    Color color_ = Color::White();
};

// The node name of a display: the picture's short name, or "empty".
std::string DisplayNodeName(std::string_view picture);

}  // namespace eng
