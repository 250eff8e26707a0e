#pragma once
// An ad client for tests: records every call as a line ("banner load",
// "interstitial show", ...) and loads only when the test says so.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace platform::headless {

class RecordingAds : public Ads {
  public:
    class Banner;
    class Interstitial;

    void Initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    // Finishes every pending load: loaded when `succeed`, else failed.
    void FinishLoads(bool succeed);

    std::vector<std::string> calls;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
};

class RecordingAds::Banner : public BannerView {
  public:
    explicit Banner(RecordingAds& owner) : owner_(owner) {}
    void LoadAd(const AdRequest&) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool loading = false, shown = false, destroyed = false;

  private:
    RecordingAds& owner_;
};

class RecordingAds::Interstitial : public InterstitialAd {
  public:
    explicit Interstitial(RecordingAds& owner) : owner_(owner) {}
    void LoadAd(const AdRequest&) override;
    bool IsLoaded() override { return loaded && !destroyed; }
    void Show() override;
    void Destroy() override;
    bool loading = false, loaded = false, shown = false, destroyed = false;

  private:
    RecordingAds& owner_;
};

}  // namespace platform::headless
