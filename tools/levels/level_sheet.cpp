#include "level_sheet.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace levels_gen {
namespace {

constexpr const char* kHeader =
    "level,shape,cards,layers,uncovered,deals,greedy,skilled,winnable,unwinnable,unknown,"
    "median,top10,breather,layout";

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

bool ToInt(const std::string& s, int* v) {
    char* end = nullptr;
    const long x = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0') return false;
    *v = static_cast<int>(x);
    return true;
}

bool ToDouble(const std::string& s, double* v) {
    char* end = nullptr;
    *v = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0';
}

}  // namespace

std::string SheetText(const std::vector<SheetRow>& rows) {
    std::string out = std::string(kHeader) + "\n";
    for (const SheetRow& r : rows) {
        char figures[160];
        std::snprintf(figures, sizeof figures, "%d,%d,%d,%d,%.1f,%.1f,%.1f,%d,%d,%d,%d,%s", r.cards,
                      r.layers, r.uncovered, r.deals, r.greedy, r.skilled, r.winnable, r.unwinnable,
                      r.unknown, r.scoreMedian, r.scoreTop10, r.breather ? "yes" : "no");
        out += std::to_string(r.level) + "," + r.shape + "," + figures + "," + r.layout + "\n";
    }
    return out;
}

bool ReadSheet(const std::string& text, std::vector<SheetRow>* rows, std::string* problem) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        *problem = "the first line is not the sheet's header";
        return false;
    }
    rows->clear();
    for (int n = 2; std::getline(in, line); ++n) {
        const std::vector<std::string> f = Split(line);
        SheetRow r;
        const bool ok = f.size() == 15 && ToInt(f[0], &r.level) && ToInt(f[2], &r.cards) &&
                        ToInt(f[3], &r.layers) && ToInt(f[4], &r.uncovered) &&
                        ToInt(f[5], &r.deals) && ToDouble(f[6], &r.greedy) &&
                        ToDouble(f[7], &r.skilled) && ToDouble(f[8], &r.winnable) &&
                        ToInt(f[9], &r.unwinnable) && ToInt(f[10], &r.unknown) &&
                        ToInt(f[11], &r.scoreMedian) && ToInt(f[12], &r.scoreTop10) &&
                        (f[13] == "yes" || f[13] == "no");
        if (!ok) {
            *problem = "line " + std::to_string(n) + " is not a level's row";
            return false;
        }
        r.shape = f[1];
        r.breather = f[13] == "yes";
        r.layout = f[14];
        rows->push_back(r);
    }
    return true;
}

}  // namespace levels_gen
