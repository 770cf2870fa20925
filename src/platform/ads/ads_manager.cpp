/*
 * Mediates banner, interstitial, video and cross-promotion adverts: it reads ids through the
 * plugin facade, loads from the kits that ads::Sdks() holds, and passes outcomes on to
 * PluginManager. Preloading comes first, since interstitials and cross-promotion adverts are shown
 * only once a load event has queued them or flagged them ready. Mobile interstitials travel as
 * shared slots from m_loading to _interstitials to m_shown, and a slot's stage decides which
 * events count. Video and cross-promotion adverts keep one Showing state each. For these three, a
 * close is reported only after an opening was, so the reports stay paired.
 */
#include "platform/ads/ads_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "platform/plugin_manager.h"

namespace platform {

namespace {

using framework::AdTypeName;

// The texts of an id, split at ",", empty fields kept.
std::vector<std::string> SplitIds(const std::string& text) {
    // "app,,p1" gives "app", "" and "p1", and a text without a comma gives itself as the single
    // field. The result therefore has at least one field, which is what lets callers use front()
    // untested.
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

// A kit's name for the debug lines, empty without the kit.
template <class Kit>
std::string KitName(const std::shared_ptr<Kit>& kit) {
    return kit ? kit->name() : std::string();
}

native::AdsManagerScript& AdsFacade() { return PluginManager::Instance()->adsPlugin(); }

template <class T>
bool Take(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    // Slots are compared by pointer, and an absent item is no error, so Forget can try each list
    // without knowing where the slot is.
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void AdsManager::Describe(eng::Type<AdsManager>& type) {
    type.Field("studio", &AdsManager::studio)
        .Field("defaultInterstitialAdType", &AdsManager::defaultInterstitialAdType)
        .Field("forKids", &AdsManager::forKids)
        .Field("showInterstitialAsPossible", &AdsManager::showInterstitialAsPossible)
        .Handler("ShowAds", &AdsManager::ShowAds)
        .Handler("ShowInterstitialWithLoading", &AdsManager::ShowInterstitialWithLoading)
        .Handler("RemoveAd", &AdsManager::RemoveAd)
        .Handler("RemoveAllAds", &AdsManager::RemoveAllAds)
        .Handler("SetBannerVisible", &AdsManager::SetBannerVisible)
        .Handler("PreloadAllAds", &AdsManager::PreloadAllAds);
}

void AdsManager::OnWake() { WakeAsService("[AdsManager]"); }

void AdsManager::OnFirstFrame() {
    // An instance that is not the one held in m_instance starts no preload, so a duplicate does
    // not load a second set of adverts.
    if (m_instance.get() == this) StartRoutine(_PreloadAllAds());
}

// Output only while the device says it is in debug mode ------------------------------

void AdsManager::DebugLog(const std::string& text) {
    // The text goes in as an argument, not as the format, so braces inside a kit's message are
    // printed as they are.
    if (AdsFacade().getDebugMode()) eng::LogInfo("{}", text);
}

void AdsManager::DebugToast(const std::string& text) {
    if (AdsFacade().getDebugMode()) PluginManager::Instance()->internalSDk().makeToast(text);
}

void AdsManager::OnAdsLoaded(AdType type) { PluginManager::Instance()->OnAdsLoaded(type); }
void AdsManager::OnAdsLoadFailed(AdType type) { PluginManager::Instance()->OnAdsFailed(type); }
// Opening and closing reach PluginManager as expanded and collapsed. The interstitial and
// cross-promotion paths must keep the two balanced, which is why their handlers check state before
// calling either.
void AdsManager::OnAdsShow(AdType type) { PluginManager::Instance()->OnAdsExpanded(type); }
void AdsManager::OnAdsClose(AdType type) { PluginManager::Instance()->OnAdsCollapsed(type); }

// Loading ----------------------------------------------------------------------------

eng::Routine AdsManager::_PreloadAllAds() {
    if (_isPreloaded) {
        co_await eng::NextFrame();
        co_return;
    }
    // Set before the first wait, so a PreloadAllAds call that arrives while this routine is still
    // waiting does nothing.
    _isPreloaded = true;
    // The loads are spread out. Adding up the waits alone, the banner starts at 0.2 s,
    // cross-promotion at 0.7 s, video at 2.7 s and the interstitial at 4.7 s.
    co_await eng::Wait(0.2f);
    PreLoadBannerAds();
    co_await eng::Wait(0.5f);
    PreloadCrosspromAds();
    co_await eng::Wait(2);
    PreloadVideoAds();
    co_await eng::Wait(2);
    PreloadInterstitialAds();
}

// The same loads as the routine but all at once and in another order. Both share _isPreloaded, so
// whichever runs first makes the other do nothing.
void AdsManager::PreloadAllAds() {
    if (_isPreloaded) return;
    _isPreloaded = true;
    PreLoadBannerAds();
    PreloadInterstitialAds();
    PreloadVideoAds();
    PreloadCrosspromAds();
}

ads::AdRequest AdsManager::BuildRequest(const std::string& testToast, bool logTestDevice) {
    ads::AdRequest request;
    // The child-directed tags depend on forKids alone and go into release requests too, while the
    // test device below is added only in debug mode.
    if (forKids) {
        request.tagForChildDirectedTreatment = true;
        request.extras = {{"tag_for_under_age_of_consent", "true"}, {"max_ad_content_rating", "G"}};
    }
    if (AdsFacade().getDebugMode()) {
        std::string device = AdsFacade().getTestDeviceId();
        if (!device.empty()) {
            request.testDevices.push_back(device);
            if (logTestDevice) DebugLog("AdsManager--->testDeviceId: " + device);
            DebugToast(testToast);
        }
    }
    return request;
}

std::string AdsManager::MobileAdId(AdType type, const std::string& toast, const std::string& line) {
    std::string id = AdsFacade().GetAdId(type);
    // An empty result covers both a missing id and a missing mobile kit. Callers rely on this:
    // after their one id.empty() test they use mobile without checking it.
    if (id.empty() || !ads::Sdks().mobile) return {};
    DebugToast(toast + id);
    DebugLog(line + id);
    return id;
}

void AdsManager::PreLoadBannerAds() {
    std::string id = MobileAdId(AdType::AdTypeBannerAds, "BannerID:", "AdsManager--->PreLoadBannerAds: ");
    auto& mobile = ads::Sdks().mobile;
    if (id.empty()) return;
    _bannerView = mobile->CreateBanner(id, ads::AdSize::SmartBanner, ads::AdPosition::Bottom);
    if (!_bannerView) return;
    ads::AdRequest request = BuildRequest("Banner测试广告模式！", true);
    // The banner holds this handler, so a strong pointer captured in it would keep the banner
    // alive through its own callback.
    std::weak_ptr<ads::BannerView> weak = _bannerView;
    _bannerView->OnAdLoaded.Add(this, [this, weak] {
        auto banner = weak.lock();
        // A load event can come from a banner that RemoveAd has dropped or a newer one has
        // replaced. Only the current banner may be shown or reported.
        if (!banner || banner != _bannerView) return;
        DebugLog("AdsManager--->BannerView loaded! ");
        // ShowAds may have asked for the banner before it finished loading. The request waits in
        // _isNeedBannerShow and is honoured here; without one, the loaded banner is hidden.
        if (_isNeedBannerShow) {
            banner->Show();
            DebugLog("---OnAdLoaded ShowBanner");
        } else {
            banner->Hide();
            DebugLog("---OnAdLoaded HideBanner");
        }
        OnAdsLoaded(AdType::AdTypeBannerAds);
        DebugToast("Banner广告加载成功！");
    });
    _bannerView->OnAdFailedToLoad.Add(this, [this](std::string message) {
        DebugLog("AdsManager--->BannerView Failed to load: " + message);
        OnAdsLoadFailed(AdType::AdTypeBannerAds);
        DebugToast("Banner广告加载失败：" + message);
    });
    _bannerView->OnAdClosed.Add(this, [this] {
        DebugLog("AdsManager--->BannerView closed");
        OnAdsClose(AdType::AdTypeBannerAds);
    });
    _bannerView->OnAdOpening.Add(this, [this] { DebugLog("AdsManager--->BannerView opening"); });
    _bannerView->OnAdLeavingApplication.Add(this, [this] { DebugLog("AdsManager--->BannerView LeavingApplication"); });
    // Loading starts after the handlers are in place, so an event raised during this call is not
    // missed.
    _bannerView->LoadAd(request);
}

void AdsManager::PreloadInterstitialAds() {
    std::string id = MobileAdId(AdType::AdTypeInterstitialAds, "InterID:", "AdsManager--->PreloadInterintialAds: ");
    auto& mobile = ads::Sdks().mobile;
    if (id.empty()) return;
    auto slot = std::make_shared<Interstitial>();
    slot->ad = mobile->CreateInterstitial(id);
    if (!slot->ad) return;
    ads::AdRequest request = BuildRequest(mobile->name() + "全屏测试广告模式！", false);
    // The slot owns the advert and the advert holds the handlers, so they take the slot weakly.
    // Once the lists have let it go, late events find nothing and are dropped.
    std::weak_ptr<Interstitial> weak = slot;
    // Turns a member function that takes a slot into the plain callback the advert expects. The
    // locked pointer keeps the slot alive while the handler runs, even when that handler calls
    // Forget.
    auto with = [this, weak](void (AdsManager::*handler)(const Slot&)) {
        return [this, weak, handler] {
            if (Slot s = weak.lock()) (this->*handler)(s);
        };
    };
    slot->ad->OnAdLoaded.Add(this, with(&AdsManager::OnInterstitialLoaded));
    slot->ad->OnAdOpening.Add(this, with(&AdsManager::OnInterstitialOpening));
    slot->ad->OnAdClosed.Add(this, with(&AdsManager::OnInterstitialClosed));
    slot->ad->OnAdFailedToLoad.Add(this, [this, weak](std::string message) {
        if (Slot s = weak.lock()) OnInterstitialFailed(s, message);
    });
    slot->ad->OnAdLeavingApplication.Add(this, [this] { DebugLog("AdsManager--->Interstitial LeavingApplication"); });
    // From here the list owns the slot once this function returns. It must be listed before
    // LoadAd: if the load reported back at once, a later push would leave the slot in m_loading as
    // well as in _interstitials.
    m_loading.push_back(slot);
    slot->ad->LoadAd(request);
}

void AdsManager::OnInterstitialLoaded(const Slot& slot) {
    // A second report of the same load would queue the advert twice.
    if (slot->stage != Stage::Loading) return;
    slot->stage = Stage::Ready;
    Take(m_loading, slot);
    DebugLog("AdsManager--->Interstitial loaded!!! ");
    OnAdsLoaded(AdType::AdTypeInterstitialAds);
    _interstitials.push_back(slot);
    DebugToast(KitName(ads::Sdks().mobile) + "全屏广告加载成功！");
}

void AdsManager::OnInterstitialFailed(const Slot& slot, const std::string& message) {
    // Read before anything else runs, because the stage decides whether a close is owed. A failure
    // while loading reports only the failure; one after opening reports the failure and then the
    // close.
    bool wasOpen = slot->stage == Stage::Open;
    DebugLog("AdsManager--->Interstitial failed loaded!!! " + message);
    OnAdsLoadFailed(AdType::AdTypeInterstitialAds);
    DebugToast(KitName(ads::Sdks().mobile) + "全屏广告加载失败：" + message);
    Forget(slot);
    // An advert that opened and then failed is over: the game must not stay held.
    if (wasOpen) OnAdsClose(AdType::AdTypeInterstitialAds);
}

void AdsManager::OnInterstitialOpening(const Slot& slot) {
    // A repeated opening must not send a second OnAdsShow, since only one close will follow.
    if (slot->stage == Stage::Open) return;
    DebugLog("AdsManager--->Interstitial AdOpening");
    // One that opens without having been shown by us is kept as shown all the same.
    if (slot->stage != Stage::Shown) {
        Take(m_loading, slot);
        Take(_interstitials, slot);
        m_shown.push_back(slot);
    }
    slot->stage = Stage::Open;
    OnAdsShow(AdType::AdTypeInterstitialAds);
}

void AdsManager::OnInterstitialClosed(const Slot& slot) {
    // A close for a slot that is still loading or queued is ignored, so the advert keeps its
    // place.
    if (slot->stage != Stage::Open && slot->stage != Stage::Shown) return;
    bool wasOpen = slot->stage == Stage::Open;
    DebugLog("AdsManager--->Interstitial Closed");
    Forget(slot);
    // Closed before it opened: it ends unseen, and a late opening finds it gone.
    if (wasOpen) OnAdsClose(AdType::AdTypeInterstitialAds);
}

// Works from any stage, as a slot missing from a list is skipped. Callers must hold their own
// pointer to the slot: a reference to a list element would be invalid after the erase, before
// Destroy is reached.
void AdsManager::Forget(const Slot& slot) {
    Take(m_loading, slot);
    Take(_interstitials, slot);
    Take(m_shown, slot);
    if (slot->ad) slot->ad->Destroy();
}

void AdsManager::PreloadVideoAds() {
    auto& video = ads::Sdks().video;
    if (!video) return;
    DebugLog("--->Preload" + video->name() + "Ads");
    std::string text = AdsFacade().GetAdId(AdType::AdTypeRewardedAds);
    DebugToast(video->name() + "ID:" + text);
    std::vector<std::string> fields = SplitIds(text);
    std::string appId = fields.front();
    std::vector<std::string> placements;
    for (size_t i = 1; i < fields.size(); ++i) {
        DebugLog("AdsManager--->" + video->name() + " ID: " + fields[i]);
        // Empty fields are dropped before positions are counted. "app,,p1,p2" gives the placements
        // p1 and p2, so p2 becomes the interstitial placement below. With fewer than two
        // placements it stays empty and the video handlers treat no event as an interstitial.
        if (!fields[i].empty()) placements.push_back(fields[i]);
    }
    // Kept in a member because the OnInitialized handler loads from it, and the local list is gone
    // once this function returns.
    _videoPlacementArray = placements;
    video->Initialize(appId, placements);
    m_videoInterstitialPlacement = placements.size() >= 2 ? placements[1] : std::string();
    video->OnStarted.Add(this, &AdsManager::OnVideoStarted);
    video->OnFinished.Add(this, &AdsManager::OnVideoFinished);
    video->OnPlayable.Add(this, &AdsManager::OnVideoPlayable);
    video->OnInitialized.Add(this, [this] {
        auto& kit = ads::Sdks().video;
        if (!kit) return;
        DebugLog("AdsManager--->" + kit->name() + " SDK initialized!");
        for (const std::string& placement : _videoPlacementArray) kit->Load(placement);
    });
    DebugLog("AdsManager--->" + video->name() + ".VersionInfo: " + video->versionInfo());
}

void AdsManager::OnVideoPlayable(std::string placement, bool playable) {
    // Only a change to playable matters here. The ready flag is lowered by PlayVideoInterstitial,
    // not by this event.
    if (!playable) return;
    const std::string name = KitName(ads::Sdks().video);
    if (!m_videoInterstitialPlacement.empty() && placement == m_videoInterstitialPlacement) {
        DebugLog("AdsManager--->" + name + " Intertitial is ready to play! placementID: " + placement);
        OnAdsLoaded(AdType::AdTypeInterstitialAds);
        // Raised only for the interstitial placement, so PlayVideoInterstitial never plays with an
        // empty placement.
        _isVideoInterstitialAdsReady = true;
    }
    DebugToast(name + "广告加载成功: " + placement);
}

void AdsManager::OnVideoStarted(std::string placement) {
    // Other placements of the kit also raise this event; they must not touch the interstitial's
    // state.
    if (placement.empty() || placement != m_videoInterstitialPlacement) return;
    const std::string name = KitName(ads::Sdks().video);
    DebugLog("AdsManager--->" + name + " Interstitial start! placementID: " + placement);
    // A second start is the same showing; one after its own finish is stale.
    if (m_video == Showing::Open) return;
    // The finish came first and was never reported as a close, so this late start is swallowed and
    // the state reset. Reporting it would leave an opening with no close to follow.
    if (m_video == Showing::EndedUnseen) {
        m_video = Showing::None;
        return;
    }
    m_video = Showing::Open;
    OnAdsShow(AdType::AdTypeInterstitialAds);
}

void AdsManager::OnVideoFinished(std::string placement) {
    if (placement.empty() || placement != m_videoInterstitialPlacement) return;
    const std::string name = KitName(ads::Sdks().video);
    DebugLog("AdsManager--->" + name + " Interstitial Closed");
    // A finish while still Asked means no start was seen. The state becomes EndedUnseen, and the
    // next test then returns without reporting a close.
    if (m_video == Showing::Asked) m_video = Showing::EndedUnseen;
    if (m_video != Showing::Open) return;
    m_video = Showing::None;
    OnAdsClose(AdType::AdTypeInterstitialAds);
}

void AdsManager::PreloadCrosspromAds() {
    auto& kit = ads::Sdks().crossPromo;
    std::string text = AdsFacade().GetAdId(AdType::AdTypeCrosspromoAds);
    std::vector<std::string> fields = SplitIds(text);
    // The app id only: the signature that follows it is never shown or logged.
    DebugToast("CrosspromID:" + fields.front());
    // Both an app id and a signature are needed, so a text without a comma ends here and no kit
    // object is created.
    if (fields.size() < 2) {
        DebugLog("AdsManager--->Error crossprom ads id!");
        return;
    }
    if (!kit) return;
    DebugLog("AdsManager--->PreloadCrosspromAds: " + fields[0]);
    m_crossprom = kit->Create(fields[0], fields[1]);
    if (!m_crossprom) return;
    m_crossprom->OnInitialized.Add(this, [this](bool ok) {
        DebugLog(std::string("AdsManager--->CrosspromAds DidInitialize !!! ") + (ok ? "True" : "False"));
    });
    m_crossprom->OnFailedToLoad.Add(this, &AdsManager::OnCrosspromFailed);
    m_crossprom->OnCached.Add(this, [this](std::string location) {
        DebugLog("AdsManager--->CrosspromAds is ready to play! location: " + location);
        _isCrosspromAdsReady = true;
        DebugToast(KitName(ads::Sdks().crossPromo) + "广告加载成功: " + location);
    });
    eng::Ref<AdsManager> self(this);
    // Set as a single callback that must answer, so it holds a checked reference to the manager.
    // With the manager gone it still answers true and does not hold the advert back.
    m_crossprom->shouldDisplay = [self](const std::string& location) {
        return self ? self->OnCrosspromShouldDisplay(location) : true;
    };
    m_crossprom->OnDismissed.Add(this, &AdsManager::OnCrosspromDismissed);
    m_crossprom->OnClosed.Add(
        this, [this](std::string location) { DebugLog("AdsManager--->CrosspromAds didClose: " + location); });
    m_crossprom->OnClicked.Add(
        this, [this](std::string location) { DebugLog("AdsManager--->CrosspromAds didClick: " + location); });
    m_crossprom->CacheInterstitial(ads::CrossPromoAds::kDefaultLocation);
    m_crossprom->SetAutoCacheAds(true);
}

// Serves as the opening signal rather than as a choice, since every path answers true. The state
// only decides whether OnAdsShow is sent: not for a repeat, and not for a display that was already
// dismissed.
bool AdsManager::OnCrosspromShouldDisplay(const std::string& location) {
    DebugLog("AdsManager--->CrosspromAds ShouldDisplay @" + location);
    if (m_crosspromShowing == Showing::Open) return true;
    if (m_crosspromShowing == Showing::EndedUnseen) {
        m_crosspromShowing = Showing::None;
        return true;
    }
    m_crosspromShowing = Showing::Open;
    OnAdsShow(AdType::AdTypeCrosspromoAds);
    return true;
}

void AdsManager::OnCrosspromDismissed(std::string location) {
    DebugLog("AdsManager--->CrosspromAds didDismiss: " + location);
    // Same rule as for the video: dismissed before it was seen to open, it reports no close, and
    // the next display question is taken as the late one.
    if (m_crosspromShowing == Showing::Asked) m_crosspromShowing = Showing::EndedUnseen;
    if (m_crosspromShowing != Showing::Open) return;
    m_crosspromShowing = Showing::None;
    OnAdsClose(AdType::AdTypeCrosspromoAds);
}

void AdsManager::OnCrosspromFailed(std::string location, std::string error) {
    DebugLog("AdsManager--->CrosspromAds failed loaded!!! " + error);
    OnAdsLoadFailed(AdType::AdTypeCrosspromoAds);
    DebugToast(KitName(ads::Sdks().crossPromo) + "广告加载失败: " + error);
    // One that failed after it had muted the game is over: it gives the game back.
    if (m_crosspromShowing == Showing::Open) {
        m_crosspromShowing = Showing::None;
        OnAdsClose(AdType::AdTypeCrosspromoAds);
    }
    (void)location;
}

// Showing ----------------------------------------------------------------------------

bool AdsManager::ShowMobileInterstitial() {
    if (_interstitials.empty()) return false;
    // The oldest loaded advert goes first. A copy is held here because a close raised inside Show
    // would make Forget drop the slot from m_shown while it is still in use.
    Slot slot = _interstitials.front();
    _interstitials.erase(_interstitials.begin());
    // Kept until it has closed, so its events still find it.
    slot->stage = Stage::Shown;
    m_shown.push_back(slot);
    slot->ad->Show();
    // Each advert shown starts loading another, so the queue is refilled without a further call
    // from the game.
    PreloadInterstitialAds();
    return true;
}

bool AdsManager::PlayVideoInterstitial() {
    auto& video = ads::Sdks().video;
    if (!_isVideoInterstitialAdsReady || !video) return false;
    // Set before Play, so a start or finish raised inside that call already finds the showing as
    // asked for.
    m_video = Showing::Asked;
    video->Play(m_videoInterstitialPlacement);
    // One playable report is good for one showing. The flag stays down until the Load below leads
    // to another report for this placement.
    _isVideoInterstitialAdsReady = false;
    video->Load(m_videoInterstitialPlacement);
    return true;
}

bool AdsManager::ShowFrom(InterstitialAdType source) {
    // Any value other than MobileAds is taken as video, so callers must turn away unknown settings
    // first.
    return source == InterstitialAdType::MobileAds ? ShowMobileInterstitial() : PlayVideoInterstitial();
}

bool AdsManager::ShowInterstitialWithLoading() {
    // Availability is only looked at here; nothing leaves the queue until the blocker's wait is
    // over.
    bool mobile = !_interstitials.empty();
    bool video = _isVideoInterstitialAdsReady;
    InterstitialAdType chosen;
    switch (defaultInterstitialAdType) {
        case InterstitialAdType::MobileAds:
            if (!mobile && !video) return false;
            // With MobileAds as default, no queued interstitial and a ready video, VideoAds is
            // chosen. This fallback does not depend on showInterstitialAsPossible, unlike the one
            // in ShowAds.
            chosen = mobile ? InterstitialAdType::MobileAds : InterstitialAdType::VideoAds;
            break;
        case InterstitialAdType::VideoAds:
            if (!mobile && !video) return false;
            chosen = video ? InterstitialAdType::VideoAds : InterstitialAdType::MobileAds;
            break;
        default:
            return false;
    }
    // The source is asked again when the blocker's time is over: it may have nothing by then.
    eng::Ref<AdsManager> self(this);
    AdsLoadingLayer::ShowAdsBlock(
        [self, chosen] {
            if (self) self->ShowFrom(chosen);
        },
        2, studio);
    // True means a source was ready when asked, not that an advert has opened. If the chosen
    // source has nothing after the wait, the other one is not tried.
    return true;
}

bool AdsManager::ShowAds(AdType type) {
    DebugLog("AdsManager---> ShowAds: " + AdTypeName(type));
    switch (type) {
        case AdType::AdTypeBannerAds:
            // Remembered even when no banner exists yet, and the call succeeds either way; the
            // banner's load handler shows it later.
            _isNeedBannerShow = true;
            if (_bannerView) _bannerView->Show();
            return true;
        case AdType::AdTypeInterstitialAds: {
            if (defaultInterstitialAdType != InterstitialAdType::MobileAds &&
                defaultInterstitialAdType != InterstitialAdType::VideoAds)
                return false;
            // ShowFrom shows the advert as it tests for it, so the second source is tried only
            // after the first returned false. With VideoAds as default, no video ready and one
            // interstitial queued, the mobile one is shown if showInterstitialAsPossible is set;
            // otherwise the result is false.
            if (ShowFrom(defaultInterstitialAdType)) return true;
            InterstitialAdType other = defaultInterstitialAdType == InterstitialAdType::MobileAds
                                           ? InterstitialAdType::VideoAds
                                           : InterstitialAdType::MobileAds;
            return showInterstitialAsPossible && ShowFrom(other);
        }
        case AdType::AdTypeCrosspromoAds:
            if (!_isCrosspromAdsReady || !m_crossprom) return false;
            // Set before the request, since the kit may ask OnCrosspromShouldDisplay during it,
            // and that answer depends on this state.
            m_crosspromShowing = Showing::Asked;
            m_crossprom->ShowInterstitial(ads::CrossPromoAds::kDefaultLocation);
            _isCrosspromAdsReady = false;
            return true;
        default:
            return false;
    }
}

void AdsManager::RemoveAd(AdType type) {
    if (type == AdType::AdTypeInterstitialAds) {
        if (_interstitials.empty()) return;
        // A copy, not a reference: Forget erases the front element and still needs the slot
        // afterwards. Only the oldest queued interstitial is removed, and those loading or on
        // screen stay.
        Slot oldest = _interstitials.front();
        Forget(oldest);
    } else if (type == AdType::AdTypeBannerAds) {
        // A destroyed banner is forgotten, so a later request cannot show it.
        if (_bannerView) _bannerView->Destroy();
        _bannerView.reset();
    }
}

void AdsManager::RemoveAllAds() {
    // The queue is moved out first, so a failure event raised by Destroy, which would erase from
    // _interstitials, cannot disturb the loop. Slots in m_loading and m_shown are not touched.
    std::vector<Slot> queued = std::move(_interstitials);
    _interstitials.clear();
    for (auto& slot : queued)
        if (slot->ad) slot->ad->Destroy();
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

// Acts on the existing banner alone and leaves _isNeedBannerShow as it was, so a later load event
// still decides by that flag.
void AdsManager::SetBannerVisible(bool visible) {
    if (!_bannerView) return;
    if (visible)
        _bannerView->Show();
    else
        _bannerView->Hide();
}

}  // namespace platform
