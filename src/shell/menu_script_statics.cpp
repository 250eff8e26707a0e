#include "levels/level_count.h"
#include "platform/statics.h"
#include "shell/menu_script.h"

int MenuScript::SelLevel = 0;
int MenuScript::SelPage = 0;
int MenuScript::SelPageMax = 0;
int MenuScript::MaxDefLevel[1] = {levels::kMaxDefLevel};

namespace {
void ResetMenuScriptStatics() {
    MenuScript::SelLevel = 0;
    MenuScript::SelPage = 0;
    MenuScript::SelPageMax = 0;
    MenuScript::MaxDefLevel[0] = levels::kMaxDefLevel;
}
}  // namespace
LS_RESET_STATICS(ResetMenuScriptStatics);
