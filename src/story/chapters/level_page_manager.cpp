// The chapter page managers are templates over their chapter: see the header. What is here is
// the part that every chapter's view shares.
#include "story/chapters/level_page_manager.h"

#include "framework/audio/audio_manager.h"
#include "gameplay/tools/tool_complete_check.h"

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

void ChapterGameView::PlayMagicLoop() {
    PlayEffect("Magic/magic" + std::to_string(magicIndex + 1));
    magicIndex = (magicIndex + 1) % 10;
}

void ChapterGameView::OkAll() {
    for (int i = 0; i < 5; ++i) SetToolDone(Tool(i));
}

void ChapterGameView::SetTouchable(gameplay::KGUIDrag* tool, bool on) {
    if (!tool) return;
    if (auto* check = tool->node()->Get<gameplay::UIToolCompleteCheck>()) check->SetTouchEnable(on);
}

void ChapterGameView::PlayEffect(const std::string& path, float delay) {
    framework::AudioManager::Instance()->PlaySoundEffect(path, 1, delay);
}

}  // namespace story
