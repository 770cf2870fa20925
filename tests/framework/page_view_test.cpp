// Paged views: which drags flip a page, the glide and its events, the dots, the carousel's
// choice and sizes, and the arrow buttons.
#include "framework/widgets/page_view.h"

#include "../engine/ui_fixture.h"
#include "engine/tween/tween.h"
#include "framework/register.h"
#include "framework/widgets/scroll_parts.h"
#include "framework/widgets/ui_touch_scale.h"
#include "sound_probe.h"

namespace {

using namespace framework;
using eng::vec2;

// A 400 x 200 view at the canvas centre over a row of pages of its own size.
class PagedTest : public uitest::UiTest {
protected:
    PagedTest() {
        RegisterFrameworkTypes();
        eng::tween::Install(world);
    }
    template <class V>
    V* MakeView(int pages, float pageWidth = 400) {
        auto* image = MakeImage("View", {0, 0}, {400, 200});
        eng::Node* view = image->node();
        view->Activate(false);  // fields first, then it wakes
        content = eng::Node::Create("Content", view);
        content->SetSizeOffset({pageWidth * pages, 200});
        auto* row = content->Add<eng::ui::RowLayout>();
        // The row neither sizes nor stretches its children, so each page keeps pageWidth and
        // together they fill the content, for example 5 * 400 = 2000.
        row->sizeWidths = row->sizeHeights = row->stretchWidths = row->stretchHeights = false;
        for (int i = 0; i < pages; ++i)
            eng::Node::Create("Page" + std::to_string(i), content)->SetSizeOffset({pageWidth, 200});
        auto* v = view->Add<V>();
        v->content = content;
        v->vertical = false;
        v->onPageChange.Add(nullptr, [this] { events.push_back("change"); });
        v->onScrollOver.Add(nullptr, [this] { events.push_back("over"); });
        view->Activate(true);
        Frame();
        return v;
    }
    PageIndicator* MakeDots(PagedScroll* view) {
        eng::Node* n = eng::Node::Create("Dots", canvasNode);
        n->SetAnchorOffset({0, -200});
        auto* dots = n->Add<PageIndicator>();
        auto sprite = [](float w) {
            auto s = std::make_shared<eng::Sprite>();
            s->rect = {0, 0, w, w};
            return s;
        };
        dots->defaultState = sprite(20);
        dots->selectedState = sprite(24);
        dots->space = 10;
        view->pageIndicator = dots;
        // The dots are built during Init, so the indicator has to be set on the view before this
        // call.
        view->Init();
        return dots;
    }
    // A drag of dx across the view's middle over the given frames, then the release.
    void Swipe(float dx, int frames) {
        // Distance and frame count together set the speed: -60 over 6 frames is 10 px a frame. The
        // last move lands exactly on dx, so the release adds no movement of its own. One frame
        // runs after it, which leaves a glide still under way when this returns.
        Down({0, 0});
        Frame();
        for (int i = 1; i <= frames; ++i) {
            MoveTo({dx * i / frames, 0});
            Frame();
        }
        Up({dx, 0});
        Frame();
    }
    // Pages as wide as the view rest at -200 - 400 * page: -200, -600, -1000. The carousel's 200
    // px items rest at -100 - 200 * item, so item 2 is at -500 and item 3 at -700.
    float x() const { return content->anchorOffset().x; }

    eng::Node* content = nullptr;
    std::vector<std::string> events;
};

TEST_F(PagedTest, AQuickFlickFlipsOnePageAndASlowShortDragDoesNot) {
    auto* view = MakeView<PageView>(5);
    // totalPage is the index of the last page, not a count: 4 for five pages and -1 for none.
    EXPECT_EQ(view->totalPage(), 4);
    EXPECT_FLOAT_EQ(x(), -200);  // the first page fills the view
    Swipe(-60, 6);               // 0.1 s
    // The new page and its change event come with the release; the over event waits for the glide
    // to end.
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"change"}));
    Frame(60);
    EXPECT_FLOAT_EQ(x(), -600);
    EXPECT_EQ(events, (std::vector<std::string>{"change", "over"}));

    // The same 60 px over half a second moves the content less than half a page: it goes back.
    events.clear();
    Swipe(-60, 30);
    EXPECT_EQ(view->currentPage(), 1);
    Frame(60);
    EXPECT_FLOAT_EQ(x(), -600);
    EXPECT_EQ(events, (std::vector<std::string>{"over"}));

    // Slowly, past half the view: the next page.
    events.clear();
    // 260 px is more than half of the 400 px view, so the distance is enough to flip the page
    // without a quick release.
    Swipe(-260, 40);
    EXPECT_EQ(view->currentPage(), 2);
    Frame(60);
    EXPECT_FLOAT_EQ(x(), -1000);
}

TEST_F(PagedTest, AtEitherEndADragGlidesBackWithoutAChange) {
    auto* view = MakeView<PageView>(3);
    Swipe(80, 4);  // towards a page before the first
    Frame(60);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_FLOAT_EQ(x(), -200);
    view->GotoPage(2, false);
    // Placing the view on the last page raised a change, cleared here so that the list holds what
    // the swipe alone raises. The swipe still glides back, so over comes without a change.
    events.clear();
    Swipe(-80, 4);
    Frame(60);
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_FLOAT_EQ(x(), -1000);
    EXPECT_EQ(events, (std::vector<std::string>{"over"}));
}

TEST_F(PagedTest, GotoPageRaisesOnlyForANewPageThatExists) {
    auto* view = MakeView<PageView>(3);
    // The page already shown, an index past the end and one below zero are all refused without an
    // event.
    view->GotoPage(0, true);
    view->GotoPage(7, true);
    view->GotoPage(-1, false);
    Frame(30);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view->currentPage(), 0);
    view->GotoPage(2, false);
    EXPECT_FLOAT_EQ(x(), -1000);
    Frame(30);
    EXPECT_EQ(events, (std::vector<std::string>{"change"}));  // placed, so no glide to end
    view->PrevPage();
    Frame(60);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_TRUE(view->HasNextPage());
    EXPECT_EQ(events, (std::vector<std::string>{"change", "change", "over"}));
}

TEST_F(PagedTest, ASecondFingerStopsTheDrag) {
    auto* view = MakeView<PageView>(3);
    Down({0, 0});
    Frame();
    // The second finger goes down before the first one moves and stays until after its release.
    // Alone, 120 px in four frames would flip the page, as 60 px in six does in the flick test.
    input.PointerDown(1, {700, 50});
    for (int i = 1; i <= 4; ++i) {
        MoveTo({-30.0f * i, 0});
        Frame();
    }
    Up({-120, 0});
    input.PointerUp(1, {700, 50});
    Frame(60);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_FLOAT_EQ(x(), -200);
}

TEST_F(PagedTest, EmptyContentIsNoPageAtAll) {
    auto* view = MakeView<PageView>(0);
    EXPECT_EQ(view->totalPage(), -1);
    view->GotoPage(0, false);
    view->NextPage();
    Swipe(-100, 3);
    EXPECT_TRUE(events.empty());
}

TEST_F(PagedTest, TheDotsShowTheChosenPageAndATapOnOneGoesThere) {
    auto* view = MakeView<PageView>(5);
    PageIndicator* dots = MakeDots(view);
    view->Init();  // a second set-up: still one row
    ASSERT_EQ(dots->node()->childCount(), 5);
    auto sprite = [&](int i) { return dots->node()->child(i)->Get<eng::ui::Image>()->sprite; };
    EXPECT_EQ(sprite(0), dots->selectedState);
    // Dots sit 30 apart, the default sprite's width of 20 plus the space of 10, and the row is
    // centred: five of them run from -60 to 60. The second is at -30, where the tap below lands.
    EXPECT_FLOAT_EQ(dots->node()->child(0)->anchorOffset().x, -60);
    EXPECT_FLOAT_EQ(dots->node()->child(4)->anchorOffset().x, 60);
    view->GotoPage(3, false);
    EXPECT_EQ(sprite(0), dots->defaultState);
    EXPECT_EQ(sprite(3), dots->selectedState);
    Tap({-30, -200});  // the second dot
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(sprite(1), dots->selectedState);
    EXPECT_EQ(sprite(3), dots->defaultState);
}

TEST_F(PagedTest, TheCarouselChoosesTheNearestItemAndShrinksTheOthers) {
    auto* view = MakeView<CenterView>(5, 200);
    std::vector<std::string> selected;
    view->onSelect.Add(nullptr, [&] { selected.push_back("select"); });
    // Item 0 in the middle, at its largest; items beyond the view at the smallest.
    eng::Node* first = view->FindItemByIndex(0)->node();
    EXPECT_EQ(view->CenterItem(), first);
    EXPECT_NEAR(first->localScale().x, std::abs(std::sin(1.0f)), 1e-5f);
    EXPECT_NEAR(view->FindItemByIndex(3)->node()->localScale().x, 0.2f, 1e-5f);
    // Drawing the largest item last changes the order of the children, so a child's position no
    // longer tells its item number. Use FindItemByIndex to reach an item.
    EXPECT_EQ(content->child(content->childCount() - 1), first);  // the largest drawn last

    view->GotoPage(2, false);
    EXPECT_EQ(view->CenterItem(), view->FindItemByIndex(2)->node());
    EXPECT_FLOAT_EQ(x(), -500);
    EXPECT_NEAR(view->FindItemByIndex(2)->node()->localScale().x, std::abs(std::sin(1.0f)), 1e-5f);
    view->GotoPage(9, false);  // no such item
    EXPECT_EQ(view->currentPage(), 2);

    // A slow drag of most of an item's width chooses the next one.
    events.clear();
    Down({0, 0});
    Frame();
    for (int i = 1; i <= 40; ++i) {
        MoveTo({-180.0f * i / 40, 0});
        Frame();
    }
    // Holding still for 30 frames before the release takes the speed out of the drag, so the
    // choice rests on distance: after 180 px of a 200 px item, item 3 is nearest the centre.
    Frame(30);
    Up({-180, 0});
    Frame();
    EXPECT_EQ(view->currentPage(), 3);
    Frame(60);
    EXPECT_FLOAT_EQ(x(), -700);

    // A tap on the centre item selects it.
    view->FindItemByIndex(3)->node()->Add<eng::ui::Image>();
    Tap({0, 0});
    EXPECT_EQ(selected.size(), 1u);
}

TEST_F(PagedTest, TheCloseButtonPopsAndGoesAwayWhenTapped) {
    auto* bar = canvasNode->Add<SecondScrollView>();
    auto* close = MakeImage("Close", {100, 100}, {88, 88});
    close->node()->Add<UITouchScale>();
    close->node()->Activate(false);
    bar->closeBtn = close->node();
    Frame();
    bar->CloseBtnAnimation();
    EXPECT_TRUE(close->node()->activeItself());
    Frame(12);
    EXPECT_NEAR(close->node()->localScale().x, 1.2f, 1e-4f);
    Frame(12);
    EXPECT_NEAR(close->node()->localScale().x, 1, 1e-4f);
    Tap({100, 100});
    Frame(50);
    EXPECT_TRUE(close->node()->activeItself());  // still shrinking
    Frame(20);
    // The node is switched off when the shrink ends, not at the tap: it is active 50 frames later,
    // and off with scale 0 within 20 more.
    EXPECT_FALSE(close->node()->activeItself());
    EXPECT_FLOAT_EQ(close->node()->localScale().x, 0);
}

TEST_F(PagedTest, AnArrowButtonNudgesItsViewAndADisabledViewStays) {
    frameworktest::SoundProbe sounds;
    auto* view = MakeView<PageView>(5);
    auto* arrow = MakeImage("Right", {300, 300}, {88, 88});
    arrow->node()->Add<eng::ui::Button>();
    auto* nudge = arrow->node()->Add<ScrollButtonController>();
    nudge->scrollRect = view;
    nudge->direction = ScrollButtonController::Direction::RightBtn;
    Frame();
    float before = view->horizontalNormalizedPosition();
    Tap({300, 300});
    Frame(30);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), before + 0.2f, 1e-3f);
    view->SetEnabled(false);
    // Read again because the first tap moved the view by 0.2; the second must leave this value
    // alone. That tap still asks for its sound, so two sounds are expected though one tap moved
    // the view.
    float now = view->horizontalNormalizedPosition();
    Tap({300, 300});
    Frame(30);
    EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), now);
    EXPECT_EQ(sounds.asked, (std::vector<std::string>{"UI/button_common", "UI/button_common"}));
}

}  // namespace
