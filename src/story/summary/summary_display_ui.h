#pragma once
// A voiced summary: after an opening sound, one voice an entry (soundPath + "1", "2", ...),
// each entry's words typed into the text box while the picture strip slides one page (768
// design pixels) to the left, the first entry included; a skip button comes in after five
// seconds. OnFinished is raised when every entry has been played, OnSkiped when the child
// skips; only one of the two is ever raised.
//
// Its children: "Mask" (the cover, shown at Show), "TextBG" (the text box, shown from the
// first entry) holding the first Text below it and the strip "Display", and "SkipNextBtn"
// (an image with a UITouchScale).
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace story {

class SummaryDisplayUI final : public eng::Component {
public:
    static void Describe(eng::Type<SummaryDisplayUI>& type);

    // Shows the cover and starts the opening sound, the entries and the skip button.
    void Show();
    // The entries alone, from where they stand.
    void ShowText();
    // Ends the panel early: the typing sound and the entry's voice stop, OnSkiped is raised.
    void Skip();
    eng::Routine DelayCall(float seconds, std::function<void()> action);

    void OnWake() override;

    eng::Event<> OnFinished;
    eng::Event<> OnSkiped;
    std::string startSoundPath;
    std::string soundPath;
    std::string typeSoundPath;
    std::vector<std::string> displayStrings;
    eng::Ref<eng::Node> _maskImage;
    eng::Ref<eng::ui::Image> _textBGImage;
    eng::Ref<eng::ui::Text> _nextText;
    eng::Ref<eng::ui::Image> _btnSkip;
    eng::Ref<eng::Node> _nextDisplay;
    int soundIndex = 0;
    std::string _currentSoundName;

private:
    eng::Routine Display();
    eng::Routine Entries();
    void ClearEvents();

    bool m_ended = false;  // one of the two end events has been raised
};

}  // namespace story
