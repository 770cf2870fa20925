#pragma once
// Three popups the game carries as templates and opens from no code; each opens by its template
// name through BasePopUp::Show like every popup.
// - CheckListPopup: an open book with up to five steps, which wait at scale 0 for the template
//   to bring them in.
// - CommonPopup: a popup with the hints every mini-game carries, a looping drag hand, a tapping
//   hand, and a sparkle with its chime.
// - FinishRewardPopUp: a wheel that the spin button turns six times and more, to one of five
//   rewards, which then flies onto the lit spot of its dimmed layer.
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/type.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "framework/popups/base_popup.h"

namespace framework {

class CheckListPopup final : public BasePopUp {
public:
    static void Describe(eng::Type<CheckListPopup>& type);
    static inline const std::string kBookPicture = "comm/openBook.png";  // in the streaming folder

    eng::Ref<eng::ui::Image> bg;  // the page
    eng::Ref<eng::ui::Image> step1, step2, step3, step4, step5;

    void OnStart() override;
    void OnShow() override { BasePopUp::OnShow(); }

protected:
    eng::Routine Opening() override;
};

class CommonPopup final : public BasePopUp {
public:
    static void Describe(eng::Type<CommonPopup>& type);

    eng::tween::Sequence m_HandTipQue;
    eng::Ref<eng::Node> handTip;   // "Container/Content/Help/HandUITip", found when it wakes
    eng::Ref<eng::Node> clickTip;  // "Container/Content/HandClickTip"
    eng::Ref<eng::Particles> particle;

    void ShowHandTip(eng::vec3 start, eng::vec3 end, float during);
    void HideHandTip();
    void ShowClickTip(eng::vec3 position);
    void HideClickTip();
    // The sparkle at a world point, with "UI/shiny".
    void PlayParticle(eng::vec3 position);

    void OnWake() override;
};

class FinishRewardPopUp final : public BasePopUp {
public:
    static void Describe(eng::Type<FinishRewardPopUp>& type);

    struct Data {
        std::string lv, id, img;
        static void Describe(eng::Struct<Data>& s) {
            s.Field("lv", &Data::lv).Field("id", &Data::id).Field("img", &Data::img);
        }
    };

    eng::Ref<eng::ui::Image> bg;
    eng::Ref<eng::ui::Image> btnSpin;
    eng::Ref<eng::ui::Image> spinContent;  // the wheel
    eng::Ref<eng::Node> content;           // the rewards, child i for index i
    eng::tween::Easing ossaCurveEase{eng::tween::Ease::InOutQuart};
    std::vector<eng::Ref<eng::Particles>> particles;
    eng::Ref<eng::Node> finishMask;  // the dimmed layer the reward flies onto
    eng::Ref<eng::Node> lightImage;  // where it lands
    std::string csv;                 // template data that nothing reads
    std::vector<Data> datas;
    bool autoMap = true;
    eng::Event<> OnComplete;
    int _rewardIndex = 0;

    static constexpr int kRewards = 5;

    void OnClickSpin();
    void PlayParticles(bool play);
    void OnSpinComplete();
    void ShowRewardAnimation();
    void OnStart() override { BasePopUp::OnStart(); }
    void Close() override { BasePopUp::Close(); }

private:
    eng::Routine Spin();
    eng::Routine LiftReward();
    bool spun_ = false;
};

}  // namespace framework
