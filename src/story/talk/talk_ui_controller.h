#pragma once
// A two-sided talk for a scene's UI: a speaker on the left or on the right gets a picture bubble
// (a picture of the streaming folder), a text panel sliding in from the far side, a head icon
// from the near side when asked, and a voice; a pulsing next button runs a one-time callback.
// A scene that wants it calls ShowLeft, ShowRight, ShowNextBtn and Hide from its own code.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"

namespace story {

class TalkUIController : public eng::Component {
public:
    enum class Person { None = 0, Left = 1, Right = 2 };
    using TextureCallback = std::function<void(std::shared_ptr<eng::Texture>)>;

    static void Describe(eng::Type<TalkUIController>& type);

    // Anchored x: shown, entering from, leaving to.
    static constexpr float kTextShown = 307, kTextHidden = 600;
    static constexpr float kIconShown = 238, kIconFrom = 480, kIconGone = 580;

    eng::Ref<eng::Node> leftBg, rightTxt, leftIcon;  // the left speaker's bubble, its text, its head
    eng::Ref<eng::Node> rightBg, leftTxt, rightIcon;
    eng::Ref<eng::Node> btnNext;
    std::function<void()> onNext;  // run once by the next button
    Person m_currPersion = Person::None;
    std::string m_currentSound;
    float m_btnNextSc = 1;

    // A speaker who goes on talking keeps bubble and panel and only changes picture and voice;
    // a new one starts from nothing.
    void ShowLeft(const std::string& infoUrl, const std::string& soundUrl, bool showIcon);
    void ShowRight(const std::string& infoUrl, const std::string& soundUrl, bool showIcon);
    void ShowNextBtn();
    void OnClickNext();
    void Hide();
    void Reset();
    void StopSound();
    // The picture of the streaming folder onto the image; the callback gets its texture, or
    // nothing when it could not be fetched.
    eng::Routine LoadSpriteAndReplace(std::string url, eng::Ref<eng::ui::Image> image, TextureCallback callback);

    void OnWake() override;

private:
    void Show(Person who, const std::string& infoUrl, const std::string& soundUrl, bool showIcon);
    std::vector<eng::Node*> Parts() const;
};

}  // namespace story

namespace eng {
template <>
struct EnumNames<story::TalkUIController::Person> {
    static constexpr std::pair<const char*, int> values[] = {{"None", 0}, {"Left", 1}, {"Right", 2}};
};
}  // namespace eng
