#include "platform/simulated_ads.h"

namespace platform {

class SimulatedAds::Banner : public BannerView {
  public:
    explicit Banner(SimulatedAds& owner) : owner_(owner) {}
    void LoadAd(const AdRequest&) override {
        if (destroyed) return;
        loadLeft = owner_.loadSeconds;
        fails = owner_.NextLoadFails();
    }
    void Show() override { wantShown = !destroyed; }
    void Hide() override { wantShown = false; }
    void Destroy() override {
        destroyed = true;
        wantShown = false;
        loadLeft = -1.0f;
    }
    float loadLeft = -1.0f;  // seconds until the load finishes, -1 = none running
    bool fails = false, loaded = false, wantShown = false, destroyed = false;

  private:
    SimulatedAds& owner_;
};

class SimulatedAds::Interstitial : public InterstitialAd {
  public:
    explicit Interstitial(SimulatedAds& owner) : owner_(owner) {}
    void LoadAd(const AdRequest&) override {
        if (destroyed) return;
        loadLeft = owner_.loadSeconds;
        fails = owner_.NextLoadFails();
    }
    bool IsLoaded() override { return loaded && !shown && !destroyed; }
    void Show() override {
        if (!IsLoaded()) return;
        shown = showing = true;
        if (events.opening) events.opening();
    }
    void Destroy() override {
        destroyed = true;
        showing = false;
        loadLeft = -1.0f;
    }
    float loadLeft = -1.0f;
    bool fails = false, loaded = false, shown = false, showing = false, destroyed = false;

  private:
    SimulatedAds& owner_;
};

bool SimulatedAds::NextLoadFails() {
    ++loads_;
    return failEvery > 0 && loads_ % failEvery == 0;
}

std::shared_ptr<BannerView> SimulatedAds::CreateBanner(const std::string&, AdSize, AdPosition) {
    auto b = std::make_shared<Banner>(*this);
    banners_.push_back(b);
    return b;
}

std::shared_ptr<InterstitialAd> SimulatedAds::CreateInterstitial(const std::string&) {
    auto i = std::make_shared<Interstitial>(*this);
    interstitials_.push_back(i);
    return i;
}

void SimulatedAds::Tick(float dt) {
    // Events may create or destroy ads: finish loads on a snapshot.
    std::vector<std::shared_ptr<Banner>> banners;
    for (auto& w : banners_) {
        if (auto b = w.lock()) banners.push_back(b);
    }
    for (auto& b : banners) {
        if (b->loadLeft < 0.0f) continue;
        b->loadLeft -= dt;
        if (b->loadLeft > 0.0f) continue;
        b->loadLeft = -1.0f;
        b->loaded = !b->fails;
        if (b->fails) {
            if (b->events.failedToLoad) b->events.failedToLoad("No fill");
        } else if (b->events.loaded) {
            b->events.loaded();
        }
    }
    std::vector<std::shared_ptr<Interstitial>> inters;
    for (auto& w : interstitials_) {
        if (auto i = w.lock()) inters.push_back(i);
    }
    for (auto& i : inters) {
        if (i->loadLeft < 0.0f) continue;
        i->loadLeft -= dt;
        if (i->loadLeft > 0.0f) continue;
        i->loadLeft = -1.0f;
        i->loaded = !i->fails;
        if (i->fails) {
            if (i->events.failedToLoad) i->events.failedToLoad("No fill");
        } else if (i->events.loaded) {
            i->events.loaded();
        }
    }
    // Forget ads nobody holds any more.
    auto expired = [](const auto& w) { return w.expired(); };
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(), expired), banners_.end());
    interstitials_.erase(std::remove_if(interstitials_.begin(), interstitials_.end(), expired),
                         interstitials_.end());
}

bool SimulatedAds::BannerVisible() const {
    for (auto& w : banners_) {
        auto b = w.lock();
        if (b && b->loaded && b->wantShown && !b->destroyed) return true;
    }
    return false;
}

bool SimulatedAds::InterstitialShowing() const {
    for (auto& w : interstitials_) {
        auto i = w.lock();
        if (i && i->showing && !i->destroyed) return true;
    }
    return false;
}

void SimulatedAds::CloseInterstitial() {
    for (auto& w : interstitials_) {
        auto i = w.lock();
        if (!i || !i->showing) continue;
        i->showing = false;
        if (i->events.closed) i->events.closed();
    }
}

}  // namespace platform
