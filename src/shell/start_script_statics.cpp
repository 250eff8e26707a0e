/*
 * Gives StartScript's static members their storage and start values, and registers a function that
 * puts the language, the year and the four request flags back to those values.
 */
#include "platform/statics.h"

#ifndef LS_AD_BANNER_ID
#define LS_AD_BANNER_ID "ca-app-pub-0000000000000000/0000000001"
#endif
#ifndef LS_AD_INTER_ID
#define LS_AD_INTER_ID "ca-app-pub-0000000000000000/0000000002"
#endif
#include "shell/start_script.h"

std::string StartScript::Langauge;
int StartScript::SystemNowYear = 0;
bool StartScript::InterstitialShowFlag = false;
bool StartScript::InterstitialReloadFlag = false;
bool StartScript::BannerViewReloadFlag = false;
bool StartScript::BannerViewCloseFlag = false;
std::string StartScript::AD_BANNER_ID = LS_AD_BANNER_ID;
std::string StartScript::AD_INTER_ID = LS_AD_INTER_ID;
std::string StartScript::TEST_ID = "";

namespace {
// The three identifiers are left out, as they are set from the build and not by a run. A new
// static that changes during a run belongs in this list.
void ResetStartScriptStatics() {
    StartScript::Langauge.clear();
    StartScript::SystemNowYear = 0;
    StartScript::InterstitialShowFlag = false;
    StartScript::InterstitialReloadFlag = false;
    StartScript::BannerViewReloadFlag = false;
    StartScript::BannerViewCloseFlag = false;
}
}  // namespace
LS_RESET_STATICS(ResetStartScriptStatics);
