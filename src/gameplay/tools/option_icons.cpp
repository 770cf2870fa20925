/*
 * Builds a bar of option icons from a config and reports presses on single icons. CreateIcons
 * makes the bar from a template and stores the config before it calls LoadIcons, which reads the
 * pictures, names and direction from there. ToolIconButton has two ways to its event: without a
 * Toggle a tap raises it directly, with one only a change from off to on does.
 */
#include "gameplay/tools/option_icons.h"

#include <cctype>
#include <cstdlib>

#include "engine/app/runtime.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

namespace gameplay {

int IconChoice(const eng::Node* icon) {
    if (!icon || icon->name().size() <= 5) return 0;
    const std::string digits = icon->name().substr(5);
    // Without this test atoi would accept a sign or leading blanks, as in "Icon_-3". It stops at
    // the first non-digit, so "Icon_7b" gives 7.
    if (!std::isdigit(static_cast<unsigned char>(digits[0]))) return 0;
    return std::atoi(digits.c_str());
}

using eng::Node;

void DyIcons::Describe(eng::Type<DyIcons>& type) { type.Field("config", &DyIcons::config); }

DyIcons* DyIcons::CreateIcons(const DyIconsConfig& config, Node* parent) {
    if (!parent && eng::World::HasCurrent()) parent = eng::World::Current().FindTagged("Canvas");
    Node* bar =
        eng::MakeFromTemplate(config.dir == DyIconsConfig::Direction::Vertical ? "DyIconsV" : "DyIconsH", parent);
    if (!bar) return nullptr;
    bar->SetLocalScale(eng::vec3(1));
    bar->SetLocalPosition({-2000, 0, 0});
    auto* icons = bar->Get<DyIcons>();
    if (!icons) icons = bar->Add<DyIcons>();
    bar->SetName(config.iconListName);
    icons->config = config;
    icons->LoadIcons();
    return icons;
}

void DyIcons::LoadIcons() {
    const auto* sprites = config.cachedSprites;
    if (!sprites) return;
    std::vector<Node*> missing;
    for (int k = 1; k <= node()->childCount(); ++k) {
        Node* icon = node()->child(k - 1);
        // Pictures are numbered from 1 by child position, not by the icon's name: with atlas "A"
        // and prefix "p_" the third child looks up "A/p_3".
        std::string key = config.atlasName + "/" + config.spriteNamePrefix + std::to_string(k);
        auto sprite = sprites->Get(key);
        if (!sprite) {
            // Only noted here, since removing a child inside the loop would shift the rest: with
            // the second gone, the third would be looked up as number 2.
            missing.push_back(icon);
            continue;
        }
        if (Node* shown = icon->Find(config.displayIconName))
            if (auto* image = shown->Get<eng::ui::Image>()) {
                image->sprite = sprite;
                image->SetNativeSize();
            }
        if (!config.useGrayCheckMark) continue;
        if (Node* check = icon->Find("Toggle"))
            if (auto* grey = check->Get<eng::ui::Image>()) {
                grey->sprite = sprite;
                grey->SetNativeSize();
                check->SetAsLastSibling();
                grey->color = eng::Color{0.5f, 0.5f, 0.5f, 1};
            }
    }
    // Destroyed at once because childCount and child(0) are read just below and must cover only
    // the icons that stay.
    for (Node* icon : missing) eng::DestroyNow(icon);

    auto* group = node()->Get<eng::ui::HorizontalOrVerticalLayoutGroup>();
    if (!group || node()->childCount() == 0) return;
    int count = node()->childCount();
    // The first icon's size stands for all, with one spacing counted per icon: three icons 100
    // high with spacing 10 and 20 of padding give (10 + 100) * 3 + 20 = 350.
    eng::vec2 first = node()->child(0)->rectSize();
    float n = static_cast<float>(count);
    if (config.dir == DyIconsConfig::Direction::Vertical)
        eng::ui::SetSizeWithCurrentAnchors(
            node(), 1, (group->spacing + first.y) * n + static_cast<float>(group->padding.vertical()));
    else
        eng::ui::SetSizeWithCurrentAnchors(
            node(), 0, (group->spacing + first.x) * n + static_cast<float>(group->padding.horizontal()));
}

void ToolIconButton::Describe(eng::Type<ToolIconButton>& type) {
    type.Field("onClickEvent", &ToolIconButton::m_onClick);
}

void ToolIconButton::OnFirstFrame() {
    m_tg = Get<eng::ui::Toggle>();
    if (!m_tg) return;
    m_tg->onChange.Add(this, [this](bool on) { OnToggleChange(on); });
    // Remembers the starting state, so a toggle that is already on is not taken for one just
    // switched on.
    m_tg_default = m_tg->ticked();
}

void ToolIconButton::OnPointerClick(eng::ui::PointerData&) {
    // With a toggle the event comes from OnToggleChange instead, so one tap does not raise it
    // twice.
    if (!m_tg) m_onClick.Invoke();
}

void ToolIconButton::OnToggleChange(bool on) {
    bool was = m_tg_default;
    // Stored before the event is raised, so a listener that changes the toggle again is compared
    // with the current state and not the former one.
    m_tg_default = on;
    if (on && !was) m_onClick.Invoke();
}

}  // namespace gameplay
