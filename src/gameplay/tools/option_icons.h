#pragma once
// The option bars a chapter's UI layer builds at run time from the cached pictures (DyIcons, on
// the root of the templates "DyIconsV" and "DyIconsH"), and the option icon on each of their
// children (ToolIconButton): a plain icon reports every tap, a toggle icon only its switch on.
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"
#include "framework/pages/dy_icons_config.h"

namespace gameplay {

// The choice an icon stands for: the number after the first five letters of its name ("Icon_12"
// is 12), 0 when there is none. Option bars and mini-games alike name their icons so.
int IconChoice(const eng::Node* icon);

class DyIcons : public eng::Component {
public:
    using DyIconsConfig = framework::DyIconsConfig;
    static void Describe(eng::Type<DyIcons>& type);

    DyIconsConfig config;

    // A bar from the config's template under parent (the canvas when none), off the screen.
    static DyIcons* CreateIcons(const DyIconsConfig& config, eng::Node* parent);
    // Gives each icon its picture; icons without one go, and the bar is sized for the rest.
    void LoadIcons();
};

class ToolIconButton : public eng::Component, public eng::ui::TapHandler {
public:
    static void Describe(eng::Type<ToolIconButton>& type);

    eng::Event<> m_onClick;
    eng::Ref<eng::ui::Toggle> m_tg;
    bool m_tg_default = false;

    eng::Event<>& onClickEvent() { return m_onClick; }
    void OnToggleChange(bool on);
    virtual void OnPointerClick(eng::ui::PointerData& data);

    void OnFirstFrame() override;
    void OnTap(eng::ui::PointerData& data) override { OnPointerClick(data); }
};

}  // namespace gameplay
