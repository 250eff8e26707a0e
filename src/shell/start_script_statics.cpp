#include "platform/statics.h"
#include "shell/start_script.h"

std::string StartScript::Langauge;
int StartScript::SystemNowYear = 0;
bool StartScript::InterstitialShowFlag = false;
bool StartScript::InterstitialReloadFlag = false;
bool StartScript::BannerViewReloadFlag = false;
bool StartScript::BannerViewCloseFlag = false;

namespace {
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
