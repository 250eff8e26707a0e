#pragma once
// A simulated ad network: no real one is reachable from the game's builds.
// Loads finish after a short delay of frame time and fire the events; every
// failEvery-th load fails with "No fill". The window backend draws the visible
// banner at the bottom of the screen and a showing interstitial over the
// screen, both clearly marked as placeholders, and closes the interstitial
// when the player taps its close control.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace platform {

class SimulatedAds : public Ads {
  public:
    float loadSeconds = 0.8f;  // seconds from a load to its event
    int failEvery = 0;         // 0 = every load succeeds

    void Initialize(const std::string& appId) override { appId_ = appId; }
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    void Tick(float dt) override;

    bool BannerVisible() const override;
    bool InterstitialShowing() const override;
    void CloseInterstitial() override;
    const std::string& appId() const { return appId_; }

  private:
    class Banner;
    class Interstitial;
    bool NextLoadFails();

    std::string appId_;
    int loads_ = 0;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::vector<std::weak_ptr<Interstitial>> interstitials_;
};

}  // namespace platform
