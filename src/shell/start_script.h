#pragma once
// The start-up component. For now only the statics the screens share with it:
// the language, the year and the ad request flags. The component itself is
// completed with the shell.
#include <string>

#include "platform/component.h"

class StartScript : public platform::Component {
public:
    static std::string Langauge;        // "Chinese" for both Chinese variants
    static int SystemNowYear;           // calendar year read at start
    static bool InterstitialShowFlag;   // request: show the interstitial
    static bool InterstitialReloadFlag; // request: replace the interstitial
    static bool BannerViewReloadFlag;   // request: replace the banner
    static bool BannerViewCloseFlag;    // request: remove the banner
};
