#include "levels/level_stars.h"

#include <cstdlib>
#include <vector>

#include "platform/prefs.h"

namespace levels {
namespace {

std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ',') {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

// A whole field of decimal digits, at most a billion.
bool ToCount(std::string_view field, int* value) {
    if (field.empty() || field.size() > 9) return false;
    int v = 0;
    for (char ch : field) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    *value = v;
    return true;
}

int Column(const std::vector<std::string_view>& header, std::string_view name) {
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

bool Fail(std::string* problem, const std::string& why) {
    if (problem != nullptr) *problem = why;
    return false;
}

bool ReadInto(std::string_view text, StarThresholds (&out)[kMaxDefLevel], std::string* problem) {
    size_t pos = 0;
    auto nextLine = [&](std::string_view* line) {
        if (pos >= text.size()) return false;
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        *line = text.substr(pos, end - pos);
        if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
        pos = end + 1;
        return true;
    };
    std::string_view line;
    if (!nextLine(&line)) return Fail(problem, "the sheet is empty");
    const std::vector<std::string_view> header = Split(line);
    const int levelAt = Column(header, "level");
    const int medianAt = Column(header, "median");
    const int top10At = Column(header, "top10");
    if (levelAt < 0 || medianAt < 0 || top10At < 0) {
        return Fail(problem, "the header has no level, median and top10 columns");
    }
    int rows = 0;
    for (int n = 2; nextLine(&line); ++n) {
        if (line.empty()) continue;
        const std::vector<std::string_view> f = Split(line);
        int level = 0;
        StarThresholds t;
        if (f.size() != header.size() || !ToCount(f[levelAt], &level) ||
            !ToCount(f[medianAt], &t.median) || !ToCount(f[top10At], &t.top10)) {
            return Fail(problem, "line " + std::to_string(n) + " is not a level's row");
        }
        if (level != rows || level >= kMaxDefLevel) {
            return Fail(problem, "line " + std::to_string(n) + " is out of order");
        }
        if (t.median > t.top10) {
            return Fail(problem, "line " + std::to_string(n) + ": the median is above the top10");
        }
        out[rows++] = t;
    }
    if (rows != kMaxDefLevel) {
        return Fail(problem,
                    std::to_string(rows) + " levels, want " + std::to_string(kMaxDefLevel));
    }
    return true;
}

struct BuiltInSheet {
    StarThresholds levels[kMaxDefLevel];
    BuiltInSheet() { ReadStarSheet(kLevelSheetText, levels, nullptr); }
};

}  // namespace

bool ReadStarSheet(std::string_view text, StarThresholds (&out)[kMaxDefLevel],
                   std::string* problem) {
    StarThresholds read[kMaxDefLevel];
    const bool ok = ReadInto(text, read, problem);
    for (int i = 0; i < kMaxDefLevel; ++i) out[i] = ok ? read[i] : StarThresholds{};
    return ok;
}

StarThresholds LevelStarThresholds(int level) {
    static const BuiltInSheet sheet;
    if (level < 0 || level >= kMaxDefLevel) return {};
    return sheet.levels[level];
}

int StarsFor(const StarThresholds& thresholds, bool won, int score) {
    if (!won) return 0;
    if (thresholds.top10 <= 0) return 1;
    if (score >= thresholds.top10) return 3;
    if (score >= thresholds.median) return 2;
    return 1;
}

int StarsForGame(int level, bool won, int score) {
    if (level < 0 || level >= kMaxDefLevel) return 0;
    return StarsFor(LevelStarThresholds(level), won, score);
}

std::string RecordStarsKey(int level) {
    return kRecordStarsPrefix + std::to_string(level);
}

int ReadBestStars(platform::Prefs& prefs, int level) {
    if (level < 0 || level >= kMaxDefLevel) return 0;
    const int stars = prefs.GetInt(RecordStarsKey(level));
    return stars >= 0 && stars <= kMaxStars ? stars : 0;
}

int RecordBestStars(platform::Prefs& prefs, int level, int stars) {
    if (level < 0 || level >= kMaxDefLevel) return 0;
    const int old = ReadBestStars(prefs, level);
    const int earned = stars < 0 ? 0 : stars > kMaxStars ? kMaxStars : stars;
    if (earned <= old) return old;
    prefs.SetInt(RecordStarsKey(level), earned);
    return earned;
}

int TotalStars(platform::Prefs& prefs) {
    int total = 0;
    for (int level = 0; level < kMaxDefLevel; ++level) total += ReadBestStars(prefs, level);
    return total;
}

}  // namespace levels
