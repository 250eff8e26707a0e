#pragma once
// The start-up component: lives for the whole run. It detects the language and
// the year, starts the ad client, opens the menu 0.75 s after start, and on
// every screen serves the ad request flags through the ad step machine.
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/component.h"

class StartScript : public platform::Component {
  public:
    static std::string Langauge;         // "Chinese" for both Chinese variants
    static int SystemNowYear;            // calendar year read at start
    static bool InterstitialShowFlag;    // request: show the interstitial
    static bool InterstitialReloadFlag;  // request: replace the interstitial
    static bool BannerViewReloadFlag;    // request: replace the banner
    static bool BannerViewCloseFlag;     // request: remove the banner
    static std::string AD_BANNER_ID;     // the banner's ad-unit identifier (build setting)
    static std::string AD_INTER_ID;      // the interstitial's ad-unit identifier (build setting)
    static std::string TEST_ID;          // a second test device added to every request

    // StepCount states of the ad step machine.
    static constexpr int kAdIdle = 0;
    static constexpr int kAdShowInterstitial = 2000;
    static constexpr int kAdReloadInterstitial = 2100;   // the old one goes
    static constexpr int kAdRequestInterstitial = 2101;  // a moment later, a new one
    static constexpr int kAdReloadBanner = 3100;         // the old one goes
    static constexpr int kAdRequestBanner = 3101;        // a moment later, a new one
    static constexpr int kAdCloseBanner = 3200;

    StartScript();

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- ads
    void RequestBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    platform::AdRequest CreateAdRequest() const;
    bool CheckLimit() const;
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    float StartTime = 0.75f;  // seconds left before the menu opens
    std::string appId;        // the ad network's application identifier (build setting)

    std::shared_ptr<platform::BannerView> bannerView;  // kept after it is destroyed
    std::shared_ptr<platform::InterstitialAd> interstitial;
    bool BannerViewExistFlag = false;  // a banner was requested and is meant to be visible
    int StepCount = kAdIdle;           // state of the ad step machine
    float StepTime = 0.0f;             // seconds, the machine's wait
    int LimitYear = 2021;              // first calendar year without ads

  private:
    void PollAdFlags();
    void RunAdStep();
};
