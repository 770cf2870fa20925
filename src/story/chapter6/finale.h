#pragma once
// Chapter 6, "The Moonpearl Shines": no tools. Everyone gathers by the water, the three
// kindnesses light the pearl again, and a voiced summary remembers each chapter and thanks the
// child; then a cross-promotion advert is asked for, the completion is counted and the game
// goes back to the map. Four parts: the page, its view on "GameView", the final story and the
// UI layer on "Canvas".
#include <functional>

#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "framework/pages/game_page_manager.h"
#include "framework/views/base_view.h"
#include "gameplay/views/game_ui.h"
#include "story/stories/chapter_story.h"
#include "story/summary/summary_display_ui.h"

namespace story::Level6 {

class LevelStartStory final : public ChapterStory {
public:
    static void Describe(eng::Type<LevelStartStory>& type) { type.Base<ChapterStory>(); }
    void StartStory() override { StartStoryAfter(0.2f); }

    // The last line is the pearl's: its music comes in as the child presses next before it.
    void Skip() override;

protected:
    eng::Routine StartDialogue() override;
    void OnStoryFinish() override { FinishAndGo(); }
};

}  // namespace story::Level6

namespace story {

class FinishUIController final : public gameplay::BaseGameUIController {
public:
    static void Describe(eng::Type<FinishUIController>& type) { type.Base<gameplay::BaseGameUIController>(); }
    void OnWake() override { gameplay::BaseGameUIController::OnWake(); }
    // Drops the two top buttons in, after the delay.
    eng::Routine ShowUI(float delay) override;
};

class FinishGameViewController final : public framework::BaseView {
public:
    static void Describe(eng::Type<FinishGameViewController>& type);

    eng::Ref<Level6::LevelStartStory> story;
    eng::Ref<SummaryDisplayUI> nextUI;

    // The final story, then the summary; the callback when the story ends.
    void ShowStory(std::function<void()> callBack);
    void OnGameDone();
    // The template "MagicParticle", made and shown.
    void ShowMagicParticle();
    void PreLoadComplete() override { framework::BaseView::PreLoadComplete(); }
};

}  // namespace story

namespace story::Level6 {

class FinishPageManager final : public framework::GamePageManager {
public:
    static void Describe(eng::Type<FinishPageManager>& type) { type.Base<framework::GamePageManager>(); }

    static inline eng::Ref<FinishPageManager> Instance;
    eng::Ref<FinishUIController> uiController;
    eng::Ref<FinishGameViewController> gameViewController;

    void OnWake() override;
    int GetLevelIndex() override { return 6; }
    void Init() override {}
    void OnLoadingRemoved() override;
    // Counts the completion, once, and goes back to the map; no map progress, no fanfare.
    void SetLevelComplete() override;
    // Blocked while the view preloads, then the final story.
    void StartFinish();

private:
    eng::Routine ShowLevelComplete();
    bool completed_ = false;
};

}  // namespace story::Level6
