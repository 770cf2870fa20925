/*
 * Moves scrolled content page by page, in a plain form and in a carousel that scales its items,
 * with a row of dots to match. A finished layout leads to Init, which counts the pages and builds
 * the dots. Picking a page or ending a drag sets m_end, the content offset to reach, and
 * _enableUpdate lets Glide approach it frame by frame while no drag runs. Content offsets are the
 * negated offsets of the items they bring into place. The dots follow the view through ShowPage,
 * and a click on a dot goes back to the view through IPage.
 */
#include "framework/widgets/page_view.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "framework/widgets/ui_widgets.h"

namespace framework {

using eng::vec2;
using eng::ui::PointerButton;
using eng::ui::PointerData;

void PagedScroll::Describe(eng::Type<PagedScroll>& type) {
    type.Base<eng::ui::ScrollRectangle>()
        .Field("pageIndicator", &PagedScroll::pageIndicator)
        .Field("pageDamp", &PagedScroll::pageDamp)
        .Field("autoInit", &PagedScroll::autoInit)
        .Field("onScrollOver", &PagedScroll::onScrollOver)
        .Field("onPageChange", &PagedScroll::onPageChange);
}

void PagedScroll::NextPage() {
    if (HasNextPage()) GotoPage(m_currentPage + 1, true);
}

void PagedScroll::PrevPage() {
    if (HasPrevPage()) GotoPage(m_currentPage - 1, true);
}

// Needs an enabled graphic on the view's own node; without one the drag handlers ignore the
// finger.
bool PagedScroll::TakesHits() const {
    auto* graphic = Get<eng::ui::Graphic>();
    return graphic && graphic->isActiveAndEnabled() && graphic->takesTouches;
}

int PagedScroll::TouchCount() const { return eng::Input::Of(world()).touchCount(); }

float PagedScroll::Now() const { return static_cast<float>(world().time().realTime); }

void PagedScroll::OnLayoutDone() {
    ScrollRectangle::OnLayoutDone();
    if (!autoInit || !content) return;
    // The child count, the view's size and the summed child offsets stand for the whole layout;
    // Init runs again only when one of them changes. Children at 0 and 300 that swap places still
    // sum to 300.
    std::vector<float> now{static_cast<float>(content->childCount()), viewRect()->rectSize().x,
                           viewRect()->rectSize().y};
    // Order blind, since a carousel re-orders its items as they scale.
    vec2 sum(0);
    for (auto& child : content->children()) sum += child->anchorOffset();
    now.push_back(sum.x);
    now.push_back(sum.y);
    if (laidOut_ == now) return;
    // Stored before Init, so a layout pass that Init itself causes stops at the comparison if the
    // numbers are the same.
    laidOut_ = now;
    Init();
}

bool PagedScroll::InitPages() {
    if (!content) return false;
    // This is the last page's index, not the number of pages: 5 children give 4, and
    // BuildIndicator adds the 1 back. Empty content leaves -1, which the drag handlers read as
    // nothing to drag.
    m_totalPage = content->childCount() - 1;
    if (m_totalPage < 0) return false;
    if (horizontal)
        content->SetPivot({0, 0.5f});
    else if (vertical)
        content->SetPivot({0.5f, 1});
    // A first child at x 300 is brought into place by a content offset of -300.
    m_end = -content->child(0)->anchorOffset();
    PlaceContent(m_end);
    return true;
}

void PagedScroll::BuildIndicator() {
    if (!pageIndicator) return;
    pageIndicator->SetIPage(this);
    pageIndicator->Build(m_totalPage + 1);
}

// Page and target are set before the listeners run, so they read the new state. A jump without
// animation places the content here and clears the flag, so Glide has nothing to do and
// onScrollOver is not raised.
void PagedScroll::Choose(int page, vec2 end, bool animated) {
    m_currentPage = page;
    m_end = end;
    _enableUpdate = true;
    onPageChange.Invoke();
    if (pageIndicator) pageIndicator->ShowPage(page);
    if (!animated) {
        _enableUpdate = false;
        PlaceContent(m_end);
    }
}

bool PagedScroll::Glide() {
    int axis = Axis();
    if (axis < 0 || !_enableUpdate || !content) return false;
    vec2 at = content->anchorOffset();
    // Each call covers the fraction pageDamp of what is left: with 0.5, a way from 0 to -300 goes
    // to -150, then -225. The steps shrink without ever arriving, so the last unit is closed by
    // the snap below.
    if (std::abs(at[axis] - m_end[axis]) > 1) {
        PlaceContent(at + (m_end - at) * pageDamp);
        return false;
    }
    PlaceContent(m_end);
    // Cleared before the listeners are told, so a listener that picks another page starts a glide
    // that is not switched off again.
    _enableUpdate = false;
    onScrollOver.Invoke();
    return true;
}

void PageView::Describe(eng::Type<PageView>& type) {
    type.Base<PagedScroll>().Field("dragEnableOutSide", &PageView::dragEnableOutSide);
}

void PageView::Init() {
    if (!InitPages()) return;
    BuildIndicator();
}

void PageView::GotoPage(int page, bool animated) {
    // A page the content does not hold is no page to go to.
    if (!content || page < 0 || page >= content->childCount()) return;
    m_drag = false;
    // The page already chosen keeps its m_end, so a drag that turned no page glides back to where
    // it was.
    if (page == m_currentPage) return;
    Choose(page, -content->child(page)->anchorOffset(), animated);
}

void PageView::OnDragBegin(PointerData& data) {
    if (TouchCount() >= 2 || !TakesHits() || data.button != PointerButton::Left || m_totalPage < 0) return;
    // The update flag is set already here: when the drag ends without a page turn, nothing else
    // would send the content back to m_end.
    m_drag = _enableUpdate = m_isIn = true;
    m_contentPos = content ? content->anchorOffset() : vec2(0);
    m_dragTime = Now();
    ScrollRectangle::OnDragBegin(data);
}

void PageView::OnDragMove(PointerData& data) {
    // With dragEnableOutSide off, a finger that has left the view moves nothing more until the
    // next drag begins.
    if (TouchCount() >= 2 || !(dragEnableOutSide || m_isIn)) return;
    // Kept so that OnFocusChanged can end the drag with the last known pointer data.
    m_dragEventData = data;
    if (TakesHits()) ScrollRectangle::OnDragMove(data);
}

void PageView::OnDragEnd(PointerData& data) {
    // m_drag lets a drag end just once: a release that follows a loss of focus finds it cleared.
    if (!TakesHits() || data.button != PointerButton::Left || !m_drag) return;
    m_drag = false;
    ScrollRectangle::OnDragEnd(data);
    int axis = Axis();
    if (axis < 0 || !content) return;
    float d = data.pressedAt[axis] - data.position[axis];
    float elapsed = Now() - m_dragTime;
    // Towards the next page: the finger went left, or up; +1 next, -1 previous, 0 stay.
    int turn = 0;
    // A flick, over 50 units in under 0.2 s, turns by the finger's direction alone. Pressed at x
    // 400 and released at 300, d is 100 and the next page comes; on the vertical axis the signs
    // are reversed.
    if (std::abs(d) > 50 && elapsed < 0.2f) {
        if (d >= 0.5f) turn = axis == 0 ? 1 : -1;
        if (d <= -0.5f) turn = axis == 0 ? -1 : 1;
    } else {
        // A slower drag turns only when the content itself moved more than half the view: with a
        // width of 800, a move of -450 goes to the next page and one of -350 glides back.
        float moved = content->anchorOffset()[axis] - m_contentPos[axis];
        float half = viewRect()->rectSize()[axis] * 0.5f;
        if (moved > half) turn = axis == 0 ? -1 : 1;
        if (moved < -half) turn = axis == 0 ? 1 : -1;
    }
    if (turn > 0) NextPage();
    if (turn < 0) PrevPage();
}

// Empty on purpose of the override: the base's scroll handling does not run, so content is moved
// by drags and page turns.
void PageView::OnScroll(PointerData&) {}

void PageView::OnLateFrame() {
    // The base's late step runs only during a drag; afterwards Glide alone places the content, so
    // the two do not pull against each other.
    if (m_drag)
        ScrollRectangle::OnLateFrame();
    else
        Glide();
}

void PageView::OnPointerOut(PointerData&) { m_isIn = false; }

void PageView::OnFocusChanged(bool focused) {
    if (focused) return;
    m_isIn = false;
    if (m_dragEventData) {
        // Ends a drag still under way as if the finger had lifted at its last position. Old data
        // from a finished drag does no harm, because OnDragEnd stops when m_drag is off.
        PointerData last = *m_dragEventData;
        OnDragEnd(last);
    }
}

void CenterView::Describe(eng::Type<CenterView>& type) {
    type.Base<PagedScroll>()
        .Field("m_centerItem", &CenterView::m_centerItem)
        .Field("maxScale", &CenterView::maxScale)
        .Field("minScale", &CenterView::minScale)
        .Field("clickItemToCenter", &CenterView::clickItemToCenter)
        .Field("onSelect", &CenterView::onSelect);
}

// Lists the items in sibling order, which ScaleItems changes. A position in this list is therefore
// no page number; FindItemByIndex goes by the index stored in the item.
std::vector<CenterViewItem*> CenterView::Items() const {
    std::vector<CenterViewItem*> out;
    if (!content) return out;
    for (auto& child : content->children())
        if (auto* item = child->Get<CenterViewItem>()) out.push_back(item);
    return out;
}

CenterViewItem* CenterView::FindItemByIndex(int index) const {
    for (auto* item : Items())
        if (item->index == index) return item;
    return nullptr;
}

void CenterView::Init() {
    if (!InitPages()) return;
    m_all.clear();
    for (int i = 0; i < content->childCount(); ++i) {
        eng::Node* child = content->child(i);
        auto* item = child->Get<CenterViewItem>();
        // Children need no preparation: one without the item component gets it here, and its place
        // among the children becomes its page number.
        if (!item) item = child->Add<CenterViewItem>();
        item->index = i;
        item->clickToCenter = clickItemToCenter;
        m_all.emplace_back(item);
    }
    if (!m_centerItem) m_centerItem = content->child(0);
    std::vector<CenterViewItem*> items = Items();
    std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return *a < *b; });
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->node()->SetSiblingIndex(static_cast<int>(i));
        eng::vec3 p = items[i]->node()->localPosition();
        items[i]->node()->SetLocalPosition({p.x, p.y, static_cast<float>(i)});
    }
    // Runs while the layout group is still on, and the group goes off right after, before the new
    // sibling order could make it move the items.
    ScaleItems();
    // From here on the items stay where they are: their order changes as they scale.
    for (auto& child : node()->children()) {
        if (auto* group = child->FindBelow<eng::ui::LayoutGroup>(true)) {
            group->SetEnabled(false);
            break;
        }
    }
    BuildIndicator();
}

// Sizes each item by its distance from the resting point, then reorders the siblings so that the
// largest comes last, with z equal to its place in the order.
void CenterView::ScaleItems() {
    int axis = Axis();
    if (axis < 0 || !content) return;
    float view = viewRect()->rectSize()[axis];
    float at = content->anchorOffset()[axis];
    std::vector<CenterViewItem*> items = Items();
    for (auto* item : items) {
        eng::Node* n = item->node();
        float p = n->anchorOffset()[axis] + at;
        float w = n->rectSize()[axis];
        float s = minScale;
        if (p <= view && p >= -view) {
            if (w <= 0) continue;  // an item of no size has no distance to shrink by
            // An item 200 wide at distance 0 gets sin(1), about 0.84 of maxScale; one full width
            // away it gets sin(0.75), about 0.68. So maxScale is a factor and not the size
            // reached.
            s = std::abs(std::sin(((4 * w - std::abs(p)) / w) * 0.25f) * maxScale);
        }
        n->SetLocalScale({s, s, n->localScale().z});
    }
    // Scales are compared in whole hundredths: 0.841 and 0.845 both give 84, and the stable sort
    // keeps such items in their order instead of swapping them over tiny differences.
    auto key = [](CenterViewItem* i) { return static_cast<int>(i->node()->localScale().x * 100); };
    std::stable_sort(items.begin(), items.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    for (size_t i = 0; i < items.size(); ++i) {
        eng::Node* n = items[i]->node();
        n->SetSiblingIndex(static_cast<int>(i));
        eng::vec3 p = n->localPosition();
        n->SetLocalPosition({p.x, p.y, static_cast<float>(i)});
    }
}

void CenterView::GotoPage(int page, bool animated) {
    m_drag = false;
    if (page == m_currentPage) return;
    CenterViewItem* item = FindItemByIndex(page);
    if (!item) return;
    // Set before Choose, whose listeners may ask for the centre item.
    m_centerItem = item->node();
    Choose(page, -item->node()->anchorOffset(), animated);
    if (!animated) ScaleItems();
}

void CenterView::OnDragBegin(PointerData& data) {
    if (TouchCount() > 1 || !TakesHits() || data.button != PointerButton::Left || m_totalPage < 0) return;
    m_drag = _enableUpdate = true;
    m_contentPos = content ? content->anchorOffset() : vec2(0);
    m_dragTime = Now();
    ScrollRectangle::OnDragBegin(data);
}

void CenterView::OnDragMove(PointerData& data) {
    if (TouchCount() > 1 || !TakesHits()) return;
    ScrollRectangle::OnDragMove(data);
}

void CenterView::OnDragEnd(PointerData& data) {
    // The release and the end of the drag both come here: the first one decides.
    if (TouchCount() > 1 || !TakesHits() || data.button != PointerButton::Left || !m_drag) return;
    m_drag = false;
    ScrollRectangle::OnDragEnd(data);
    int axis = Axis();
    if (axis < 0 || !content) return;
    float at = content->anchorOffset()[axis];
    // Adds the last pointer step to the way the content has gone since the drag began.
    float moved = data.delta[axis] + at - m_contentPos[axis];
    // Guesses where the throw would end. Resting at -200 and released quickly at -250 with a last
    // step of -10, moved is -60 and the target -320: of items at 200 and 400 the second is nearer,
    // 80 against 120. Held still before a later release, the target is -250 and the first one
    // wins.
    if (Now() - m_dragTime < 0.4f)
        m_end[axis] += 2 * moved;
    else if (std::abs(data.delta[axis]) > 5)
        m_end[axis] += moved;
    else
        m_end[axis] = at;
    CenterViewItem* nearest = nullptr;
    float best = 0;
    for (auto* item : Items()) {
        float distance = std::abs(item->node()->anchorOffset()[axis] + m_end[axis]);
        // On equal distance the item earlier in sibling order stays chosen.
        if (!nearest || distance < best) {
            nearest = item;
            best = distance;
        }
    }
    if (!nearest) return;
    m_centerItem = nearest->node();
    m_end = -nearest->node()->anchorOffset();
    // Content already within 1 unit raises no page change; the flag set when the drag began still
    // lets Glide settle it and raise onScrollOver.
    if (std::abs(at - m_end[axis]) <= 1) return;
    _enableUpdate = true;
    m_currentPage = nearest->index;
    // Unlike GotoPage, this is raised even when the nearest item is the page already current.
    onPageChange.Invoke();
    if (pageIndicator) pageIndicator->ShowPage(m_currentPage);
}

void CenterView::OnLateFrame() {
    if (m_drag) {
        ScrollRectangle::OnLateFrame();
        ScaleItems();
    } else {
        Glide();
    }
}

void CenterViewItem::Describe(eng::Type<CenterViewItem>& type) {
    type.Field("index", &CenterViewItem::index).Field("clickToCenter", &CenterViewItem::clickToCenter);
}

void CenterViewItem::OnTap(PointerData&) {
    if (eng::Input::Of(world()).touchCount() > 1 || !node()->parent()) return;
    // The search starts at the parent, since the item sits below the view's content. A tap on the
    // centre item selects it, and a tap on another one can only bring it to the centre.
    auto* view = node()->parent()->FindAbove<CenterView>();
    if (!view) return;
    if (view->CenterItem() == node())
        view->onSelect.Invoke();
    else if (clickToCenter)
        view->GotoPage(index, true);
}

void PageIndicator::Describe(eng::Type<PageIndicator>& type) {
    type.Field("defaultState", &PageIndicator::defaultState)
        .Field("selectedState", &PageIndicator::selectedState)
        .Field("interactive", &PageIndicator::interactive)
        .Field("space", &PageIndicator::space)
        .Field("color", &PageIndicator::color)
        .Field("material", &PageIndicator::material);
}

// The page is stored as a component and cast back on use, so an IPage that is no component is
// never kept.
IPage* PageIndicator::iPage() const { return dynamic_cast<IPage*>(m_IPage.get()); }

void PageIndicator::SetIPage(IPage* page) { m_IPage = dynamic_cast<eng::Component*>(page); }

void PageIndicator::Build(int count) {
    if (!defaultState || !selectedState) return;
    // A set-up that runs again makes its row again, not a second one.
    for (auto& dot : dots_)
        if (dot) eng::DestroyNow(dot.get());
    dots_.clear();
    // A 32 pixel sprite at 100 pixels per unit gives 32, at 200 it gives 16; the lower bound keeps
    // a zero from dividing.
    vec2 size = defaultState->rect.size() * (100.0f / std::max(defaultState->pixelsPerUnit, 1e-6f));
    m_PageItemWidth = size.x;
    m_PageItemHeight = size.y;
    float step = m_PageItemWidth + space;
    for (int i = 0; i < count; ++i) {
        eng::Node* dot = eng::Node::Create("PageItem", node());
        auto* image = dot->Add<eng::ui::Image>();
        image->color = color;
        if (material) image->material = material;
        // m_prevPage outlives a rebuild, so the dot of the page last shown is lit again.
        image->sprite = i == m_prevPage ? selectedState : defaultState;
        dot->SetSizeOffset(size);
        dot->SetLocalScale(eng::vec3(1));
        // Centres the row: 3 dots with a step of 30 stand at -30, 0 and 30.
        dot->SetAnchorOffset({step * i - step * (count - 1) * 0.5f, 0});
        if (interactive) EventTriggerListener::Get(dot)->OnClick.Add(this, &PageIndicator::OnPageItemClick);
        dots_.emplace_back(dot);
    }
}

void PageIndicator::ShowDot(int page, const std::shared_ptr<eng::Sprite>& sprite) const {
    // Pages without a dot are passed over, so ShowPage may come before Build, which then lights
    // the remembered page.
    if (page < 0 || page >= static_cast<int>(dots_.size()) || !dots_[page]) return;
    if (auto* image = dots_[page]->Get<eng::ui::Image>()) image->sprite = sprite;
}

void PageIndicator::ShowPage(int page) {
    if (page == m_prevPage) return;
    ShowDot(m_prevPage, defaultState);
    ShowDot(page, selectedState);
    m_prevPage = page;
}

void PageIndicator::OnPageItemClick(eng::Node* dot, PointerData*) {
    if (eng::Input::Of(world()).touchCount() > 1) return;
    // The sibling index serves as the page number, so no other child may stand before the dots.
    // The sprites are left alone here; they change when the view calls ShowPage on the indicator.
    if (IPage* page = iPage()) page->ShowPage(dot->siblingIndex());
}

}  // namespace framework
