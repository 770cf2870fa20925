#pragma once
// A picture and a sound in a popup: a background from the streaming folder, a picture of its
// words for the template to show, and a sound; it closes itself when the sound has had its
// time. Nothing in the game opens one yet.
//
//   StoryBoardPopup::ShowStoyBoard("story/board1.png", "story/board1-words.png", "Vo/2-1", 4);
#include <string>

#include "engine/ui/graphic.h"
#include "framework/popups/base_popup.h"

namespace story {

class StoryBoardPopup final : public framework::BasePopUp {
public:
    static void Describe(eng::Type<StoryBoardPopup>& type);

    // Opens the template "StoryBoardPopup" with these settings.
    static StoryBoardPopup* ShowStoyBoard(const std::string& bgurl, const std::string& txtInfoUrl,
                                          const std::string& sounds, float soundTime);

    void OnStart() override;
    void OnShow() override;
    // Closes before its time: the pending close is dropped and the sound stops.
    void Close() override;

    eng::Ref<eng::ui::RawImage> bg;
    eng::Ref<eng::ui::RawImage> txtInfo;
    std::string bgUrl;
    std::string txtInfoUrl;
    std::string sound;
    float soundTime = 0;

protected:
    eng::Routine Opening() override;
};

}  // namespace story
