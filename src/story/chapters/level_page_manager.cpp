// The chapter page managers are templates over their chapter: see the header. What is here is
// the part that every chapter's view shares.
#include "story/chapters/level_page_manager.h"

#include "story/chapters/chapter_parts.h"

namespace story {

void ChapterGameView::Describe(eng::Type<ChapterGameView>& type) {
    type.Base<gameplay::BaseGameViewController>()
        .Field("tools", &ChapterGameView::tools)
        .Field("iconSheets", &ChapterGameView::iconSheets)
        .Handler("OkAll", &ChapterGameView::OkAll);
}

gameplay::KGUIDrag* ChapterGameView::Tool(int index) const {
    return index >= 0 && index < static_cast<int>(tools.size()) ? tools[index].get() : nullptr;
}

gameplay::BaseGameUIController* ChapterGameView::UI() {
    auto* page = framework::GamePageManager::gamePageInstance.get();
    return page ? dynamic_cast<gameplay::BaseGameUIController*>(page->baseGameUIController.get()) : nullptr;
}

void ChapterGameView::PlayMagicLoop() { PlayNextChime(magicIndex); }

void ChapterGameView::OkAll() {
    for (int i = 0; i < 5; ++i) SetToolDone(Tool(i));
}

}  // namespace story
