#pragma once
// The ad-network client: banner and interstitial advertisements. Objects stay
// valid after Destroy() (a destroyed ad just does nothing), so a holder may
// keep its reference.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AdRequest {
    std::vector<std::string> testDevices;
    bool childDirected = false;  // tag for child-directed treatment
};

enum class AdSize { SmartBanner };
enum class AdPosition { Bottom, Top };

// Events of one ad object. The client calls them on the main thread, between
// frames or inside the call that caused them.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    AdEvents events;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    AdEvents events;
};

class Ads {
  public:
    virtual ~Ads() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // Called once per frame with the frame time, so a client can finish loads.
    virtual void Tick(float dt) { (void)dt; }

    // For a client whose ads the program draws itself (a real network draws
    // its own views and answers false): what is on screen now.
    virtual bool BannerVisible() const { return false; }
    virtual bool InterstitialShowing() const { return false; }
    // The player closed the full-screen ad.
    virtual void CloseInterstitial() {}
};

}  // namespace platform
