#pragma once
// Paged scroll views. PageView is the tool bars' view: its content is a row (or column) of
// pages, a drag flips at most one page and the view glides to the chosen one; tools inside it
// hand it their own drags, so a drag that picks up no tool flips the bar. CenterView is its
// twin for carousels: the item nearest the centre is chosen, and items shrink with their
// distance from it. PageIndicator draws one dot a page; a tapped dot chooses its page.
#include <optional>
#include <vector>

#include "engine/render/draw.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_rect.h"

namespace framework {

class IPage {
public:
    virtual ~IPage() = default;
    virtual void ShowPage(int page) = 0;
};

class PageIndicator;

// What the two paged views share: the chosen page, the glide towards it and the set-up that
// reads the pages once the layout has placed them.
class PagedScroll : public eng::ui::ScrollRectangle, public IPage {
public:
    static void Describe(eng::Type<PagedScroll>& type);

    int currentPage() const { return m_currentPage; }
    int totalPage() const { return m_totalPage; }
    bool HasNextPage() const { return m_currentPage < m_totalPage; }
    bool HasPrevPage() const { return m_currentPage > 0; }
    void NextPage();
    void PrevPage();
    virtual void GotoPage(int page, bool animated) = 0;
    void ShowPage(int page) override { GotoPage(page, true); }
    virtual void Init() = 0;

    void OnLayoutDone() override;

    float m_dragTime = 0;  // real time at the start of the drag
    bool m_drag = false;
    eng::vec2 m_end{0};  // the content position of the chosen page
    int m_totalPage = 0;
    int m_currentPage = 0;
    bool _enableUpdate = false;  // gliding towards m_end
    eng::vec2 m_contentPos{0};
    eng::Ref<PageIndicator> pageIndicator;
    float pageDamp = 0.2f;  // share of the way left covered each frame
    bool autoInit = true;
    eng::Event<> onScrollOver, onPageChange;

protected:
    // Steps 1 to 3 of the set-up: the content's pivot, the page count and the first page in
    // place. False when there is no page, and then nothing was changed.
    bool InitPages();
    void BuildIndicator();
    // The scrolling axis: 0 across, 1 up; -1 when the view scrolls neither way.
    int Axis() const { return horizontal ? 0 : vertical ? 1 : -1; }
    // Whether the view's own graphic is there and takes touches.
    bool TakesHits() const;
    int TouchCount() const;
    float Now() const;
    // Chooses the page whose content position is `end`; without animation it is placed at once.
    void Choose(int page, eng::vec2 end, bool animated);
    // One frame of the glide; true in the frame it arrives.
    bool Glide();
    void PlaceContent(eng::vec2 p) { SetContentAnchorOffset(p); }

private:
    // The pages' count and places and the view's size, so a set-up runs again only when the
    // layout has changed something.
    std::optional<std::vector<float>> laidOut_;
};

class PageView : public PagedScroll, public eng::ui::ReleaseHandler, public eng::ui::PointerOutHandler {
public:
    static void Describe(eng::Type<PageView>& type);

    bool dragEnableOutSide = true;  // drags go on once the finger has left the view
    bool m_isIn = false;
    std::optional<eng::ui::PointerData> m_dragEventData;  // to end the drag when focus goes

    void GotoPage(int page, bool animated) override;
    void Init() override;

    void OnDragBegin(eng::ui::PointerData& data) override;
    void OnDragMove(eng::ui::PointerData& data) override;
    void OnDragEnd(eng::ui::PointerData& data) override;
    void OnScroll(eng::ui::PointerData& data) override;
    void OnLateFrame() override;
    void OnRelease(eng::ui::PointerData& data) override { OnDragEnd(data); }
    void OnPointerOut(eng::ui::PointerData& data) override;
    void OnFocusChanged(bool focused) override;
};

class CenterViewItem;

class CenterView : public PagedScroll, public eng::ui::ReleaseHandler {
public:
    static void Describe(eng::Type<CenterView>& type);

    std::vector<eng::Ref<CenterViewItem>> m_all;
    eng::Ref<eng::Node> m_centerItem;
    float maxScale = 1.0f;
    float minScale = 0.2f;
    bool clickItemToCenter = false;  // a tap on an item brings it to the centre
    eng::Event<> onSelect;           // a tap on the item already in the centre

    eng::Node* CenterItem() const { return m_centerItem.get(); }
    CenterViewItem* FindItemByIndex(int index) const;
    void GotoPage(int page, bool animated) override;
    void Init() override;
    // Sizes each item by its distance from the centre and draws the largest last.
    void ScaleItems();

    void OnDragBegin(eng::ui::PointerData& data) override;
    void OnDragMove(eng::ui::PointerData& data) override;
    void OnDragEnd(eng::ui::PointerData& data) override;
    void OnLateFrame() override;
    void OnRelease(eng::ui::PointerData& data) override { OnDragEnd(data); }

private:
    std::vector<CenterViewItem*> Items() const;
};

class CenterViewItem : public eng::Component, public eng::ui::TapHandler {
public:
    static void Describe(eng::Type<CenterViewItem>& type);
    int index = 0;  // its place among the content's children at the set-up
    bool clickToCenter = false;
    bool operator<(const CenterViewItem& o) const { return index < o.index; }
    void OnTap(eng::ui::PointerData& data) override;
};

class PageIndicator : public eng::Component {
public:
    static void Describe(eng::Type<PageIndicator>& type);

    std::shared_ptr<eng::Sprite> defaultState, selectedState;
    bool interactive = true;  // dots can be tapped
    float space = 0;          // between dots
    eng::Color color = eng::Color::White();
    float m_PageItemWidth = 0, m_PageItemHeight = 0;
    std::shared_ptr<eng::Material> material;
    int m_prevPage = 0;  // the dot shown as chosen

    IPage* iPage() const;
    void SetIPage(IPage* page);
    // A centred row of count dots, in place of any row built before.
    void Build(int count);
    void ShowPage(int page);

private:
    void OnPageItemClick(eng::Node* dot, eng::ui::PointerData* data);
    void ShowDot(int page, const std::shared_ptr<eng::Sprite>& sprite) const;
    eng::Ref<eng::Component> m_IPage;
    std::vector<eng::Ref<eng::Node>> dots_;
};

}  // namespace framework
