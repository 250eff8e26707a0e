#include "platform/headless/recording_ads.h"

namespace platform::headless {

void RecordingAds::Initialize(const std::string& appId) {
    calls.push_back("initialize " + appId);
}

std::shared_ptr<BannerView> RecordingAds::CreateBanner(const std::string& adUnitId, AdSize,
                                                       AdPosition) {
    calls.push_back("banner create " + adUnitId);
    banners.push_back(std::make_shared<Banner>(*this));
    return banners.back();
}

std::shared_ptr<InterstitialAd> RecordingAds::CreateInterstitial(const std::string& adUnitId) {
    calls.push_back("interstitial create " + adUnitId);
    interstitials.push_back(std::make_shared<Interstitial>(*this));
    return interstitials.back();
}

void RecordingAds::FinishLoads(bool succeed) {
    for (auto& b : banners) {
        if (!b->loading || b->destroyed) continue;
        b->loading = false;
        if (succeed && b->events.loaded) b->events.loaded();
        if (!succeed && b->events.failedToLoad) b->events.failedToLoad("No fill");
    }
    for (auto& i : interstitials) {
        if (!i->loading || i->destroyed) continue;
        i->loading = false;
        i->loaded = succeed;
        if (succeed && i->events.loaded) i->events.loaded();
        if (!succeed && i->events.failedToLoad) i->events.failedToLoad("No fill");
    }
}

void RecordingAds::Banner::LoadAd(const AdRequest&) {
    owner_.calls.push_back("banner load");
    loading = !destroyed;
}
void RecordingAds::Banner::Show() {
    owner_.calls.push_back("banner show");
    shown = !destroyed;
}
void RecordingAds::Banner::Hide() {
    owner_.calls.push_back("banner hide");
    shown = false;
}
void RecordingAds::Banner::Destroy() {
    owner_.calls.push_back("banner destroy");
    destroyed = true;
    shown = false;
}

void RecordingAds::Interstitial::LoadAd(const AdRequest&) {
    owner_.calls.push_back("interstitial load");
    loading = !destroyed;
}
void RecordingAds::Interstitial::Show() {
    owner_.calls.push_back("interstitial show");
    if (IsLoaded()) {
        shown = true;
        if (events.opening) events.opening();
    }
}
void RecordingAds::Interstitial::Destroy() {
    owner_.calls.push_back("interstitial destroy");
    destroyed = true;
}

}  // namespace platform::headless
