#pragma once
// The phone chat of chapter 4: the messages of a chat script come one per tap as speech bubbles
// ("MessageSend" for the child's own side, "MessageRecieve" for the other), each with its voice
// and its words typed along; the list scrolls up when it overflows; after the last voice
// OnMessageFinished tells the scene the chat is over. The scene starts it (StartMessage) and
// takes its end; no code of the chapter does.
//
// A script is CSV: a header row, then rows of roleIndex (1 sent, else received), the voice's
// path and the words. A row that is not that is logged and left out. A voice that cannot be
// found does not stop the chat: its words are typed at a reading pace and the next tap opens.
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/text_asset.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace story {

class MessageView final : public eng::Component {
public:
    struct MessageData {
        int roleIndex = 0;
        std::string voFileName;
        std::string voText;
    };

    static void Describe(eng::Type<MessageView>& type);
    // The messages of a script; rows that are not messages are logged against `name` and left out.
    static std::vector<MessageData> ReadMessages(const std::string& text, const std::string& name);
    // A bubble's height for its words: ten more for each further 22 characters.
    static float BubbleHeight(const std::string& words);

    eng::Ref<eng::Node> handClickTip;
    std::shared_ptr<eng::TextAsset> messageCsv;
    std::vector<MessageData> messageDatas;
    eng::Ref<eng::Node> _messageContent;           // "Mask/Content": the bubbles
    eng::Ref<eng::ui::Graphic> _messageClickView;  // "Mask": where the child taps
    float messageContentStartYPos = 0;
    eng::Event<> OnMessageFinished;
    int _currentMessageIndex = 0;

    void StartMessage();
    void OnMessageViewClick();
    void ShowNextMessage();

    void OnWake() override;
    void OnFirstFrame() override;

private:
    eng::Routine OpenTaps();
    void AddMessage(int roleIndex, const std::string& words, const std::string& voice);
    void MessageEnded();
    void SetTaps(bool on);
    bool finished_ = false;
};

class NewMessageBox final : public eng::Component {
public:
    static void Describe(eng::Type<NewMessageBox>& type);

    eng::Ref<eng::ui::Image> headIcon;    // "HeadIcon"
    eng::Ref<eng::ui::Text> messageText;  // the first text below "TextBG"

    void OnWake() override;
    void OnFirstFrame() override;
};

}  // namespace story
