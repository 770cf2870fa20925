#pragma once
// Small parts of scene and template objects: showing one child or one picture by an index that
// an animation or a scene may drive, an eye that looks towards the finger, objects that keep to
// another's place, the title logo's bounce, and the parts of the tap hint.
#include <memory>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace framework {

class DisplayGameObjects : public eng::Component {
public:
    static void Describe(eng::Type<DisplayGameObjects>& type);
    // The place of the first child of node's parent that bears node's name; 0 when none does.
    static int GetIndexInParent(const eng::Node* node);

    int displayIndex = 0;   // the child to show
    int _displayIndex = 0;  // the index last applied

    // Exactly child i active; an index with no child hides them all.
    void ChangeDisplayWithIndex(int i);
    void OnFirstFrame() override;
    void OnFrame() override;
};

class DisplaySpriteFrames : public eng::Component {
public:
    static void Describe(eng::Type<DisplaySpriteFrames>& type);

    std::vector<std::shared_ptr<eng::Sprite>> displaySpriteList;
    int m_currentDisplayIndex = 0;
    int displayIndex = 0;
    eng::Ref<eng::SpriteView> displayRender;
    eng::Ref<eng::ui::Image> displayImage;

    // A frame of the list; one outside it clears the picture and reads -1.
    void changeDisplayWithIndex(int i);
    void RefreshDisplay() { changeDisplayWithIndex(displayIndex); }
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void FindTargets();
    void Show(const std::shared_ptr<eng::Sprite>& sprite);
};

class EyeFollowMouse : public eng::Component {
public:
    static void Describe(eng::Type<EyeFollowMouse>& type);

    float radiusX = 1, radiusY = 1;
    float followDamp = 2, backDamp = 10;
    eng::vec3 m_Pos{0};  // the rest place: the local position on the first frame
    float m_MinX = 0, m_MinY = 0, m_MaxX = 0, m_MaxY = 0;

    void UpdateData();
    void OnFirstFrame() override;
    void OnFrame() override;
};

class FollowMaster : public eng::Component {
public:
    static void Describe(eng::Type<FollowMaster>& type);
    eng::Ref<eng::Node> master;
    void OnFrame() override;
};

// The same, once everything of the frame has moved.
class FollowMasterV2 : public eng::Component {
public:
    static void Describe(eng::Type<FollowMasterV2>& type);
    eng::Ref<eng::Node> master;
    void OnLateFrame() override;
};

class LogoController : public eng::Component, public eng::ui::TapHandler {
public:
    static void Describe(eng::Type<LogoController>&) {}
    float m_sc = 1;  // the rest scale
    void OnFirstFrame() override { m_sc = 1; }
    // Says the name and bounces; taps during the bounce are not heard.
    void OnTap(eng::ui::PointerData& data) override;
};

class TapIndicator : public eng::Component {
public:
    static void Describe(eng::Type<TapIndicator>& type);
    eng::Ref<eng::Node> area, finger;
};

}  // namespace framework
