#pragma once
// The page managers of the five tool chapters, one family: Level1::LevelPageManager ..
// Level5::LevelPageManager, each in its chapter's namespace, and beside each its UI layer
// Level1::GameUIController ... The page manager is how the mini-games reach their chapter
// (Instance->gameViewController), knows its chapter's number, and starts the chapter once the
// scene-change overlay has gone: input blocked while the view preloads, then the opening story,
// then the tool bar.
//
// Leaving a chapter empties the cached picture tables, chapter 2 too: chapters 3 to 5 copy every
// cached picture into their icon tables in the order the cache got them, so pictures an earlier
// chapter left there would shift those tables.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "framework/pages/game_page_manager.h"
#include "framework/views/block_layer.h"
#include "gameplay/views/game_ui.h"
#include "gameplay/views/game_view.h"
#include "story/chapters/chapter_parts.h"
#include "story/chapters/icon_table.h"

namespace story {

// What a chapter's page manager asks of its view: a chapter view plays its opening story and
// calls back when the story has ended. Each chapter's GameViewController derives from it, and
// shares what every chapter does the same way: its first bar's tools, and the chime that rings
// at its steps and its mini-games'.
//
// A chapter with pages of icons names its icon sheets (`iconSheets`, in order); its page caches
// them before anything else, and SecondBarIconsLoad copies them into `sprites` once the view
// has preloaded (story/chapters/icon_table.h).
class ChapterGameView : public gameplay::BaseGameViewController {
public:
    static void Describe(eng::Type<ChapterGameView>& type);
    virtual void ShowStory(std::function<void()> callBack) = 0;

    std::vector<eng::Ref<gameplay::KGUIDrag>> tools;  // the first bar's tools, in bar order
    int magicIndex = 0;                               // the next chime, less one
    std::vector<std::string> iconSheets;
    IconTable sprites;  // fifteen entries a sheet

    // The cached pictures into the icon table, in the order the cache got them.
    void SecondBarIconsLoad() {
        sprites.Resize(static_cast<int>(iconSheets.size()));
        sprites.Fill(framework::BasePageManager::cachedSprite);
    }
    // The next of the ten chimes, "Magic/magic1" .. "Magic/magic10", and round again.
    void PlayMagicLoop();
    // Marks the five tools done, in order.
    void OkAll();

protected:
    // A tool of the first bar, or none.
    gameplay::KGUIDrag* Tool(int index) const;
    // The page's UI layer, looked up at each call; none while no chapter page runs.
    static gameplay::BaseGameUIController* UI();
};

// Asks the advert mediator for an interstitial, by name, as chapters do after their opening
// story; nothing when the game has no mediator.
inline void RequestInterstitial(eng::World& world) {
    if (eng::Node* ads = world.Find("[AdsManager]"))
        ads->Message("ShowInterstitialWithLoading", {}, eng::Receiver::Optional);
}

// The view of chapter PageManager's scene while that chapter runs, else none: the page manager's
// Instance outlives nothing, so a call to a chapter that is not running finds nothing to do.
template <class PageManager>
auto* RunningChapterView() {
    auto& page = PageManager::Instance;
    return page && page->gameViewController ? page->gameViewController.get() : nullptr;
}

// The UI layer of chapter N: the game UI base, and nothing of its own.
template <int N>
class ChapterGameUI : public gameplay::BaseGameUIController {
public:
    template <class T>
    static void Describe(eng::Type<T>& type) {
        type.template Base<gameplay::BaseGameUIController>();
    }
    void OnWake() override { gameplay::BaseGameUIController::OnWake(); }
};

// The page manager of chapter N over its view and UI layer (View: the chapter's own view class
// once it has one).
template <int N, class View, class UI>
class ChapterPageManager : public framework::GamePageManager {
public:
    template <class T>
    static void Describe(eng::Type<T>& type) {
        type.template Base<framework::GamePageManager>();
    }

    // The page manager of the running chapter scene; left as it is when the scene goes.
    static inline eng::Ref<ChapterPageManager> Instance;
    eng::Ref<UI> uiController;
    eng::Ref<View> gameViewController;

    void OnWake() override {
        framework::GamePageManager::OnWake();
        Instance = this;
        if (baseGameUIController) uiController = baseGameUIController->node()->template Get<UI>();
        if (baseGameViewController) gameViewController = baseGameViewController->node()->template Get<View>();
        // The icon sheets go into the cache first, so that they open the icon table.
        if (gameViewController && !gameViewController->iconSheets.empty())
            AddPreloadAssets(IconTable::Preloads(gameViewController->iconSheets));
    }
    int GetLevelIndex() override { return N; }
    void Init() override {}
    void PreLoadComplete() override { framework::GamePageManager::PreLoadComplete(); }
    void OnLoadingRemoved() override {
        framework::GamePageManager::OnLoadingRemoved();
        StartGame();
    }
    void OnDestroyed() override {
        framework::BasePageManager::DestroyCached();
        framework::GamePageManager::OnDestroyed();
    }

    // Blocked while the view preloads; then the opening story, and the tool bar after it.
    void StartGame() {
        if (!gameViewController) return;
        framework::BlockLayer::Show("BlockLayer2");
        gameViewController->node()->Activate(true);
        eng::Ref<View> view = gameViewController;
        eng::Ref<UI> ui = uiController;
        gameViewController->OnPreloaded.Add(this, [view, ui] {
            framework::BlockLayer::Remove(0);
            if (!view) return;
            view->ShowStory([ui] {
                if (ui) ui->StartRoutine(ui->ShowUI(0.7f));
            });
        });
        gameViewController->StartPreLoad();
    }
};

// The three chapters whose UI layer has a magic bottle popup to show (it shows nothing).
template <int N>
class ChapterGameUIWithBottle : public ChapterGameUI<N> {
public:
    void ShowMagicBottlePopup(eng::Node* /*startPos*/) {}
};

}  // namespace story

namespace story::Level1 {
class GameUIController final : public ChapterGameUIWithBottle<1> {};
class GameViewController;  // story/chapter1/level1_view.h, with the chapter's page manager
}  // namespace story::Level1

namespace story::Level2 {
class GameUIController final : public ChapterGameUIWithBottle<2> {};
class GameViewController;  // story/chapter2/level2_view.h, with the chapter's page manager
}  // namespace story::Level2

namespace story::Level3 {
class GameUIController final : public ChapterGameUIWithBottle<3> {};
class GameViewController;  // story/chapter3/level3_view.h, with the chapter's page manager
}  // namespace story::Level3

namespace story::Level4 {
class GameUIController final : public ChapterGameUI<4> {};
class GameViewController;  // story/chapter4/level4_view.h, with the chapter's page manager
}  // namespace story::Level4
