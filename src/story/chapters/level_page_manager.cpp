// The chapter page managers are templates over their chapter: see the header.
#include "story/chapters/level_page_manager.h"

namespace story {

void ChapterGameView::Describe(eng::Type<ChapterGameView>& type) {
    type.Base<gameplay::BaseGameViewController>()
        .Field("tools", &ChapterGameView::tools)
        .Field("iconSheets", &ChapterGameView::iconSheets);
}

gameplay::KGUIDrag* ChapterGameView::Tool(int index) const {
    return index >= 0 && index < static_cast<int>(tools.size()) ? tools[index].get() : nullptr;
}

gameplay::BaseGameUIController* ChapterGameView::UI() {
    auto* page = framework::GamePageManager::gamePageInstance.get();
    return page ? dynamic_cast<gameplay::BaseGameUIController*>(page->baseGameUIController.get()) : nullptr;
}

}  // namespace story
