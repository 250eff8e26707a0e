#include <algorithm>
#include <cctype>
#include <map>

#include "platform/device.h"

namespace platform {

std::string LanguageFromLocale(const std::string& locale) {
    // "zh_TW.UTF-8@x", "zh-Hant-HK", "fr_FR" -> lower-case parts split on _ - . @
    std::string s;
    for (char ch : locale) {
        if (ch == '.' || ch == '@') break;
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(ch == '_' ? '-' : ch)));
    }
    if (s.empty() || s == "c" || s == "posix") return "English";
    const size_t dash = s.find('-');
    const std::string lang = s.substr(0, dash);
    const std::string rest = dash == std::string::npos ? "" : s.substr(dash + 1);
    if (lang == "zh") {
        const bool traditional = rest.find("hant") != std::string::npos || rest == "tw" ||
                                 rest == "hk" || rest == "mo" || rest.rfind("tw", 0) == 0 ||
                                 rest.rfind("hk", 0) == 0 || rest.rfind("mo", 0) == 0;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
        {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
        {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
        {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
        {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
        {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
        {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
        {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
        {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
        {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},
    };
    auto it = names.find(lang);
    return it == names.end() ? "Unknown" : it->second;
}

}  // namespace platform
