/*
 * Opens the menu after a short countdown and then serves ad requests for as long as its object
 * lives. A request is a static flag being raised: PollAdFlags turns one raised flag into a
 * StepCount state, and RunAdStep acts on that state in the same Update. Replacing an ad takes
 * several frames, because the old one is destroyed first and StepTime must run out before the new
 * one is requested. The year read in Start feeds CheckLimit, which stops new requests and shows
 * from LimitYear on.
 */
#include "shell/start_script.h"

#include <string>

#include "platform/engine.h"
#include "shared/settings.h"
#include "shared/stored_numbers.h"

#ifndef LS_AD_APP_ID
#define LS_AD_APP_ID "ca-app-pub-0000000000000000~0000000000"
#endif

StartScript::StartScript() : appId(LS_AD_APP_ID) {}

void StartScript::Awake() {
    // Without this the object would go with the start-up scene, and its Update could not serve the
    // ad flags on later screens.
    engine().DontDestroyOnLoad(&object());
    // The device's language unless the player chose one on the settings page.
    Langauge = settings::LanguageName(engine().prefs(), engine().device().Language());
}

void StartScript::Start() {
    SystemNowYear = engine().device().Year();
    engine().log().Line("Start  " + std::to_string(SystemNowYear));
    engine().ads().Initialize(appId);
}

void StartScript::Update() {
    // A removed banner is told to hide every frame; hiding a destroyed one is harmless.
    if (!BannerViewExistFlag && bannerView) bannerView->Hide();
    // The guard lets the countdown end once, so the menu is not loaded again. With frames of 0.25
    // s, the 0.75 s run out on the third.
    if (StartTime > 0.0f) {
        StartTime -= engine().deltaTime();
        if (StartTime <= 0.0f) {
            // Once a run, while the start-up screen shows rather than before
            // its first frame: which stored numbers no game could have written.
            stored_numbers::ReportOutOfRange(engine().prefs(), engine().log());
            engine().LoadScene("Menu");
        }
    }
    // Polling comes before the step, so a flag found now is acted on in this frame. StepTime is
    // lowered in between, so a wait set by RunAdStep starts to shrink on the next frame.
    PollAdFlags();
    if (StepTime >= 0.0f) StepTime -= engine().deltaTime();
    RunAdStep();
}

void StartScript::PollAdFlags() {
    // A replacement in progress is finished before another request is taken; flags raised
    // meanwhile stay set.
    if (StepCount != kAdIdle) return;
    // One flag is taken per call, in this order. If reload and close of the banner are both
    // raised, the reload runs through to its request and the close then removes the new banner.
    if (InterstitialShowFlag) {
        InterstitialShowFlag = false;
        StepCount = kAdShowInterstitial;
    } else if (InterstitialReloadFlag) {
        InterstitialReloadFlag = false;
        StepCount = kAdReloadInterstitial;
    } else if (BannerViewReloadFlag) {
        BannerViewReloadFlag = false;
        StepCount = kAdReloadBanner;
    } else if (BannerViewCloseFlag) {
        BannerViewCloseFlag = false;
        StepCount = kAdCloseBanner;
    }
}

void StartScript::RunAdStep() {
    switch (StepCount) {
        case kAdShowInterstitial:
            // The flag is already cleared and the state goes back to idle, so an interstitial that
            // is not loaded yet is not tried again until the flag is raised anew.
            StepCount = kAdIdle;
            ShowInterstitial();
            break;
        case kAdReloadInterstitial:
            // At 16 ms a frame the 0.1 s last until the seventh frame after this one, when the new
            // request goes out.
            StepTime = 0.1f;
            StepCount = kAdRequestInterstitial;
            if (interstitial) interstitial->Destroy();
            engine().log().Line("Reload  Interstitial ");
            break;
        case kAdRequestInterstitial:
            if (StepTime > 0.0f) break;
            StepCount = kAdIdle;
            RequestInterstitial();
            break;
        case kAdReloadBanner:
            StepTime = 0.1f;
            StepCount = kAdRequestBanner;
            if (bannerView) {
                bannerView->Destroy();
                // The pointer is kept, so from here on Update tells the old banner to hide until
                // RequestBanner sets the flag again.
                BannerViewExistFlag = false;
            }
            break;
        case kAdRequestBanner:
            if (StepTime > 0.0f) break;
            StepCount = kAdIdle;
            RequestBanner();
            break;
        case kAdCloseBanner:
            StepTime = 0.1f;
            StepCount = kAdIdle;
            if (bannerView) {
                bannerView->Destroy();
                BannerViewExistFlag = false;
            }
            break;
        default:
            break;
    }
}

bool StartScript::CheckLimit() const {
    // The limit year itself is already without ads: with 2021 as the limit, 2020 still gets them.
    return SystemNowYear >= LimitYear;
}

platform::AdRequest StartScript::CreateAdRequest() const {
    platform::AdRequest request;
    request.testDevices.push_back("SIMULATOR");
    request.testDevices.push_back(TEST_ID);
    request.childDirected = false;
    return request;
}

void StartScript::RequestBanner() {
    if (CheckLimit()) return;
    if (bannerView) bannerView->Destroy();
    bannerView = engine().ads().CreateBanner(AD_BANNER_ID, platform::AdSize::SmartBanner,
                                             platform::AdPosition::Bottom);
    // The handlers are attached before LoadAd, so that no result can arrive with nothing to
    // receive it. They capture `this`, so the component must outlive the ad's callbacks.
    platform::AdEvents& ev = bannerView->events;
    ev.loaded = [this] { HandleAdLoaded(); };
    ev.failedToLoad = [this](const std::string& m) { HandleAdFailedToLoad(m); };
    ev.opening = [this] { HandleAdOpened(); };
    ev.closed = [this] { HandleAdClosed(); };
    ev.leavingApplication = [this] { HandleAdLeftApplication(); };
    bannerView->LoadAd(CreateAdRequest());
    BannerViewExistFlag = true;
    bannerView->Show();
}

void StartScript::RequestInterstitial() {
    if (CheckLimit()) return;
    engine().log().Line("RequestInterstitial");
    if (interstitial) interstitial->Destroy();
    interstitial = engine().ads().CreateInterstitial(AD_INTER_ID);
    platform::AdEvents& ev = interstitial->events;
    ev.loaded = [this] { HandleInterstitialLoaded(); };
    ev.failedToLoad = [this](const std::string& m) { HandleInterstitialFailedToLoad(m); };
    ev.opening = [this] { HandleInterstitialOpened(); };
    ev.closed = [this] { HandleInterstitialClosed(); };
    ev.leavingApplication = [this] { HandleInterstitialLeftApplication(); };
    interstitial->LoadAd(CreateAdRequest());
}

void StartScript::ShowInterstitial() {
    if (CheckLimit()) return;
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        engine().log().Line("Interstitial is show");
    } else {
        engine().log().Line("Interstitial is not ready yet");
        engine().log().Line("Interstitial is not ready yet");
    }
}

void StartScript::HandleAdLoaded() {
    engine().log().Line("HandleAdLoaded event received");
}
void StartScript::HandleAdFailedToLoad(const std::string& message) {
    engine().log().Line("HandleFailedToReceiveAd event received with message: " + message);
}
void StartScript::HandleAdOpened() {
    engine().log().Line("HandleAdOpened event received");
}
void StartScript::HandleAdClosed() {
    engine().log().Line("HandleAdClosed event received");
}
void StartScript::HandleAdLeftApplication() {
    engine().log().Line("HandleAdLeftApplication event received");
}
void StartScript::HandleInterstitialLoaded() {
    engine().log().Line("HandleInterstitialLoaded event received");
}
void StartScript::HandleInterstitialFailedToLoad(const std::string& message) {
    engine().log().Line("HandleInterstitialFailedToLoad event received with message: " + message);
}
void StartScript::HandleInterstitialOpened() {
    engine().log().Line("HandleInterstitialOpened event received");
}
void StartScript::HandleInterstitialClosed() {
    engine().log().Line("HandleInterstitialClosed event received");
}
void StartScript::HandleInterstitialLeftApplication() {
    engine().log().Line("HandleInterstitialLeftApplication event received");
}
