/*
 * Runs the chat as a loop between taps and voices. A tap closes the tap area and adds one bubble;
 * the end of that bubble's voice, or of a timer when there is no voice, opens the taps again or,
 * after the last message, fires the finish event. _currentMessageIndex counts the messages already
 * taken from the list, and both the tap side and the end side read it. The bubble component
 * animates only its own appearance.
 */
#include "story/chat/message_view.h"

#include <algorithm>
#include <charconv>

#include "engine/app/runtime.h"
#include "engine/base/log.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/data/csv.h"
#include "framework/widgets/ui_touch_scale.h"

namespace story {

using eng::Node;
using eng::vec3;
namespace tween = eng::tween;

namespace {

// Characters as a reader counts them: UTF-8 code points.
int CharacterCount(const std::string& words) {
    // UTF-8 continuation bytes have the form 10xxxxxx; leaving them out counts one per code point.
    // An "é" is the two bytes C3 A9 and counts as 1.
    return static_cast<int>(std::count_if(words.begin(), words.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// How long words take to type when no voice gives the time.
float ReadingSeconds(const std::string& words) { return std::max(1.5f, 0.07f * CharacterCount(words)); }

bool ParseInt(const std::string& cell, int& out) {
    const char* first = cell.data();
    const char* last = first + cell.size();
    auto [end, error] = std::from_chars(first, last, out);
    // from_chars stops at the first character that is not part of the number, so the end has to be
    // checked as well: "1x" is refused although 1 was read. A leading space or '+' is refused too.
    return error == std::errc() && end == last && first != last;
}

}  // namespace

void MessageView::Describe(eng::Type<MessageView>& type) {
    type.Field("handClickTip", &MessageView::handClickTip)
        .Field("messageCsv", &MessageView::messageCsv)
        .Field("OnMessageFinished", &MessageView::OnMessageFinished)
        .Handler("StartMessage", &MessageView::StartMessage)
        .Handler("OnMessageViewClick", &MessageView::OnMessageViewClick)
        .Handler("ShowNextMessage", &MessageView::ShowNextMessage);
}

std::vector<MessageView::MessageData> MessageView::ReadMessages(const std::string& text, const std::string& name) {
    // Decode fills in the line of the text for each row, so lines[r] belongs to rows[r] and the
    // log can point into the script.
    std::vector<int> lines;
    auto rows = framework::CSV::Decode(text, &lines);
    std::vector<MessageData> messages;
    for (size_t r = 1; r < rows.size(); ++r) {  // the first row is the header
        const auto& row = rows[r];
        MessageData message;
        // The size is tested first so that row[0] exists. Cells after the third are ignored.
        if (row.size() < 3 || !ParseInt(row[0], message.roleIndex)) {
            eng::LogError("{}:{}: a message is roleIndex, voice and words; this row is left out", name, lines[r]);
            continue;
        }
        message.voFileName = row[1];
        message.voText = row[2];
        messages.push_back(std::move(message));
    }
    return messages;
}

float MessageView::BubbleHeight(const std::string& words) {
    // The division is whole: 0 to 21 characters give 92, 22 give 102 and 44 give 112.
    return static_cast<float>((CharacterCount(words) / 22 + 1) * 10 + 82);
}

// Without a script, messageDatas keeps what it already holds.
void MessageView::OnWake() {
    _messageContent = node()->Find("Mask/Content");
    if (Node* mask = node()->Find("Mask")) _messageClickView = mask->Get<eng::ui::Graphic>();
    if (!messageCsv) return;
    messageDatas = ReadMessages(messageCsv->text(), messageCsv->name());
}

void MessageView::OnFirstFrame() {
    // The resting position, taken before the first scroll. AddMessage works out each scroll target
    // from it, not from where the list is at that moment.
    if (_messageContent) messageContentStartYPos = _messageContent->anchorOffset().y;
    if (_messageClickView) {
        // Taps stay shut until StartMessage, so no bubble can be tapped up before the scene begins
        // the chat.
        _messageClickView->takesTouches = false;
        if (auto* touch = _messageClickView->node()->Get<framework::UITouchScale>())
            touch->onTouchClick.Add(this, &MessageView::OnMessageViewClick);
    }
    if (handClickTip) handClickTip->SetAnchorOffset({24, 120});
}

void MessageView::SetTaps(bool on) {
    if (_messageClickView) _messageClickView->takesTouches = on;
    if (handClickTip) handClickTip->Activate(on);
}

void MessageView::StartMessage() { StartRoutine(OpenTaps()); }

eng::Routine MessageView::OpenTaps() {
    // Waiting for the end of the frame keeps an OnFirstFrame that runs in the same frame from
    // shutting the taps again.
    co_await eng::EndOfFrame();
    SetTaps(true);
}

void MessageView::OnMessageViewClick() {
    // Shut before the bubble is made, so a second tap cannot start another message while this one
    // is being told. MessageEnded opens them again.
    SetTaps(false);
    framework::AudioManager::Instance()->PlaySoundEffect("Sounds/LV4/message", 1, 0);
    ShowNextMessage();
}

void MessageView::ShowNextMessage() {
    if (_currentMessageIndex >= static_cast<int>(messageDatas.size())) return;
    const MessageData message = messageDatas[_currentMessageIndex];
    // Advanced before AddMessage because MessageEnded compares the index with the size of the
    // list: during the last bubble the two must already be equal.
    ++_currentMessageIndex;
    AddMessage(message.roleIndex, message.voText, message.voFileName);
}

void MessageView::AddMessage(int roleIndex, const std::string& words, const std::string& voice) {
    if (!_messageContent) return;
    Node* bubble = eng::MakeFromTemplate(roleIndex == 1 ? "MessageSend" : "MessageRecieve", _messageContent.get());
    if (!bubble) return;
    bubble->SetLocalScale(vec3(1));
    // The width stays as the template has it; only the height follows the words.
    bubble->SetSizeOffset({bubble->sizeOffset().x, BubbleHeight(words)});
    auto* box = bubble->Get<NewMessageBox>();
    eng::ui::Text* text = box ? box->messageText.get() : nullptr;
    // Cleared so that the template's own text does not show before the typing begins.
    if (text) text->text.clear();

    // The voice or the timer may end after this view is gone, so the callbacks hold a Ref and test
    // it instead of using this.
    eng::Ref<MessageView> self(this);
    float seconds = framework::AudioManager::Instance()->PlaySoundEffectWithCallBack(voice, 1, 0, [self] {
        if (self) self->MessageEnded();
    });
    if (seconds <= 0) {
        // No voice calls back: the words show at a reading pace and the chat goes on after them.
        seconds = ReadingSeconds(words) / 0.8f;
        DelayCall(seconds, [self] {
            if (self) self->MessageEnded();
        });
    }
    // Typing takes four fifths of the time, so the words stand complete before the end: a 10 s
    // voice types for 8 s. Without a voice the 0.8 cancels the division above: 10 characters type
    // for 1.5 s and the message ends at 1.875 s.
    if (text) tween::Type(text, words, 0.8f * seconds);

    // The heights of the active bubbles, the new one among them.
    float shown = 0;
    for (auto& child : _messageContent->children())
        if (child->activeItself()) shown += child->rectSize().y;
    const float height = _messageContent->rectSize().y;
    // The target is counted from the resting position, so scrolls do not add up. With bubbles of
    // 500 in a content of 400 and a rest at 0, the list moves to 100; while everything fits, it
    // stays where it is.
    if (height < shown) tween::AnchorPosY(_messageContent.get(), shown - height + messageContentStartYPos, 0.5f);
}

void MessageView::MessageEnded() {
    // Keeps OnMessageFinished to a single call, even if a further end arrives.
    if (finished_) return;
    if (_currentMessageIndex == static_cast<int>(messageDatas.size())) {
        finished_ = true;
        OnMessageFinished.Invoke();
        return;
    }
    SetTaps(true);
}

// ---- one bubble

void NewMessageBox::Describe(eng::Type<NewMessageBox>& type) { (void)type; }

// Both parts are shrunk to nothing here and grown in OnFirstFrame; without this they would stand
// at full size before the growth starts. The text's parent is scaled, so whatever else lies under
// that parent grows along with the words.
void NewMessageBox::OnWake() {
    if (Node* head = node()->Find("HeadIcon")) headIcon = head->Get<eng::ui::Image>();
    if (Node* back = node()->Find("TextBG")) messageText = back->FindBelow<eng::ui::Text>(true);
    if (messageText) messageText->node()->parent()->SetLocalScale(vec3(0));
    if (headIcon) headIcon->node()->SetLocalScale(vec3(0));
}

void NewMessageBox::OnFirstFrame() {
    if (messageText) tween::Scale(messageText->node()->parent(), 1, 0.5f);
    if (headIcon) tween::Scale(headIcon->node(), 1, 0.5f);
}

}  // namespace story
