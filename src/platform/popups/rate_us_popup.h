#pragma once
// The rating popup, template "RateUsPopUp": the stars ask to rate the game in the store, the
// letter says "not now" and asks a follow-up question, the corner cross closes it. Rating
// writes "rate_us" 1 and opens the store's rating through the device; the popup stays open.
// "Not now" closes it and, once it has gone, asks in the yes/no dialog "ReteUsSecondPopUp":
// yes rates as above, no sets "lv_complete_count" back to 0, so the map asks again only after
// three more chapters. Closing it otherwise writes nothing.
#include <string>

#include "engine/scene/type.h"
#include "framework/popups/base_popup.h"

namespace platform {

class RateUsPopUp final : public framework::BasePopUp {
public:
    static void Describe(eng::Type<RateUsPopUp>& type);

    static inline const std::string kFollowUpTemplate = "ReteUsSecondPopUp";
    static inline const std::string kFollowUpText =
        "Your suggestion and comments will be taken into consideration for our next app.";

    void OnClickRateUs();
    void OnClickWhy();
    void OnStart() override { BasePopUp::OnStart(); }
    void Close() override { BasePopUp::Close(); }

    // What rating stores and asks of the device, from the popup or its follow-up.
    static void Rate();
    // The follow-up question, once the popup has gone; nothing when its template is missing.
    static void AskWhy();

private:
    bool m_askWhy = false;
};

}  // namespace platform
