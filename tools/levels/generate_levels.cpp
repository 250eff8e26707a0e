// Writes the level tables (src/levels/card_def_tables.cpp) and the sheet of
// their measured figures beside them (src/levels/level_difficulty.csv).
//
//   generate_levels [--measure] [--deals N] [--variants K] [--threads T] <sheet.csv> <output.cpp |
//   ->
//   generate_levels --replace L1,L2,... [--deals N] [--variants K] [--threads T] <sheet.csv>
//   <output.cpp | ->
//   generate_levels --scores [--deals N] [--threads T] <sheet.csv> <output.cpp | ->
//
// With --measure it draws K layouts from shapes for each of the 176 levels that
// are not hand-made, measures them at N deals, gives each level the layout
// that best fits the difficulty ramp, measures the chosen ones in full and
// writes the sheet and the tables. Without it, it rebuilds the tables from
// the committed sheet, which takes no time; the same sheet always gives the
// same bytes. Either way every layout is checked against the placement rules,
// the card-count histogram and the rule against repeats, and nothing is
// written if one fails.
//
// With --replace it keeps the committed sheet and draws new layouts for the
// listed levels only, each with the card count and open cards of the layout
// it replaces, so that the other levels stay as players know them.
//
// With --scores it keeps the committed sheet and its layouts and measures
// only the skilled player's winning scores (their median and 90th
// percentile, the game's star thresholds) at N deals.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "level_difficulty.h"
#include "level_plan.h"
#include "level_ramp.h"
#include "level_repeats.h"
#include "level_sheet.h"
#include "levels/layout_rules.h"

namespace {

using namespace levels_gen;

struct Table {
    const char* name;
    int entries;
    int firstLevel;
    int levels;
};

constexpr Table kTables[] = {
    {"CardDefTable0", 50, 0, 50},
    {"CardDefTable1", 53, 50, 50},
    {"CardDefTable2", 53, 100, 50},
    {"CardDefTable3", 33, 150, 30},
};

constexpr const char* kHandMade = "hand-made";
constexpr double kSkilledMargin = 2;  // points
// Candidates easier than this for the greedy player are measured with the
// skilled player as well: they may go to the first levels.
constexpr double kSkilledFrom = 58;

struct Options {
    bool measure = false;
    bool scores = false;       // the winning scores measured anew, the rest kept
    std::vector<int> replace;  // levels to draw anew, the rest kept
    MeasureOptions figures;
    int variants = 8;
    std::string sheet;
    std::string output;
};

void WriteEntry(std::ostream& out, const std::string& text, const std::string& note) {
    out << "    // " << note << "\n";
    for (int row = 0; row < levels::kLayoutRows; ++row) {
        const std::string cells =
            text.substr(row * (levels::kLayoutCells + 1), levels::kLayoutCells);
        out << "    \"" << cells << '-' << (row + 1 == levels::kLayoutRows ? "z\",\n" : "\"\n");
    }
}

std::string Source(const std::vector<SheetRow>& rows) {
    std::ostringstream out;
    out << "// Written by tools/levels/generate_levels; change the generator, not this file.\n"
           "// The measured difficulty of each level is in level_difficulty.csv.\n"
           "// clang-format off\n"
           "#include \"levels/card_def_tables.h\"\n";
    for (const Table& table : kTables) {
        out << "\nconst char* const " << table.name << "::TabDef0[" << table.entries << "] = {\n";
        for (int i = 0; i < table.levels; ++i) {
            const SheetRow& r = rows[table.firstLevel + i];
            WriteEntry(out, r.layout, "level " + std::to_string(r.level) + ": " + r.shape);
        }
        for (int i = table.levels; i < table.entries; ++i) out << "    \"z\",\n";
        out << "};\n";
    }
    return out.str();
}

// Everything a set of tables must keep; prints each fault.
bool Check(const std::vector<SheetRow>& rows) {
    bool ok = true;
    if (rows.size() != static_cast<size_t>(kLevels)) {
        std::cerr << rows.size() << " levels, want " << kLevels << "\n";
        return false;
    }
    LevelPlan plan[kLevels];
    MakePlan(plan);
    int cardCounts[39] = {};
    std::vector<std::string> layouts;
    for (int level = 0; level < kLevels; ++level) {
        const SheetRow& r = rows[level];
        layouts.push_back(r.layout);
        if (r.level != level) {
            std::cerr << "row " << level << " is for level " << r.level << "\n";
            ok = false;
        }
        if (plan[level].fixedLayout != nullptr && r.layout != plan[level].fixedLayout) {
            std::cerr << "level " << level << " is not its hand-made layout\n";
            ok = false;
        }
        const std::string problem = levels::CheckLayout(r.layout);
        if (!problem.empty()) {
            std::cerr << "level " << level << ": " << problem << "\n";
            ok = false;
            continue;
        }
        levels::LayoutGrid grid;
        levels::ReadLayoutGrid(r.layout, &grid, nullptr);
        const int cards = levels::MeasureLayout(grid).cards;
        if (cards <= 38) ++cardCounts[cards];
    }
    for (int n = 0; ok && n <= 38; ++n) {
        if (cardCounts[n] != CardCountTable()[n]) {
            std::cerr << cardCounts[n] << " layouts of " << n << " cards, want "
                      << CardCountTable()[n] << "\n";
            ok = false;
        }
    }
    for (const std::string& repeat : FindRepeats(layouts)) {
        std::cerr << repeat << "\n";
        ok = false;
    }
    for (int level = 1; level + 1 < kLevels; ++level) {
        if (!IsBreather(level)) continue;
        const double margin =
            BreatherMargin(rows[level - 1].greedy, rows[level].greedy, rows[level + 1].greedy);
        if (margin < kBreatherMargin) {
            std::cerr << "breather " << level << " stands only " << margin
                      << " points above its neighbours\n";
            ok = false;
        }
    }
    return ok;
}

// A layout's place on the ramp: how far its greedy rate lies from the
// level's aim, and far more for leaving the band.
// The skilled player's figure counts on the first levels, where it is kept a
// little clear of its floor so that the full measure stays above it.
double Cost(int level, double greedy, double skilled) {
    const double miss = BandMiss(level, greedy);
    const double off = greedy - RampTarget(level);
    const double short_ = SkilledMiss(level, skilled - kSkilledMargin);
    return off * off + 1000.0 * miss * (1.0 + miss) + 1000.0 * short_ * (1.0 + short_);
}

struct Candidate {
    int owner;  // the level whose planned figures it was drawn for
    std::string text;
    std::string shape;
    double greedy = 0;
    double skilled = 0;  // measured only for candidates that may go first
};

SheetRow RowFor(int level, const std::string& text, const std::string& shape) {
    SheetRow r;
    r.level = level;
    r.shape = shape;
    r.layout = text;
    levels::LayoutGrid grid;
    levels::ReadLayoutGrid(text, &grid, nullptr);
    const levels::LayoutStats s = levels::MeasureLayout(grid);
    r.cards = s.cards;
    r.layers = s.layersUsed;
    r.uncovered = s.uncovered;
    r.breather = IsBreather(level);
    return r;
}

// A sheet row takes the figures of its layout's measure.
void TakeFigures(const Difficulty& d, SheetRow* r) {
    r->deals = d.deals;
    r->greedy = d.Greedy();
    r->skilled = d.Skilled();
    r->winnable = d.Winnable();
    r->unwinnable = d.unwinnable;
    r->unknown = d.unknown;
    r->scoreMedian = d.scoreMedian;
    r->scoreTop10 = d.scoreTop10;
}

// Draws the candidates, measures them and orders them along the ramp.
bool OrderLevels(const Options& options, std::vector<SheetRow>* rows) {
    LevelPlan plan[kLevels];
    MakePlan(plan);
    std::vector<std::string> fixed;
    for (int level = 0; level < kLevels; ++level) {
        if (plan[level].fixedLayout != nullptr) fixed.push_back(plan[level].fixedLayout);
    }
    std::vector<int> freeLevels;
    std::vector<Candidate> pool;
    for (int level = 0; level < kLevels; ++level) {
        if (plan[level].fixedLayout != nullptr) continue;
        freeLevels.push_back(level);
        const size_t firstOfOwner = pool.size();
        // The layouts of most cards are the hardest to bring into their
        // band: they get more tries.
        const int variants =
            plan[level].target.cards >= 36 ? 8 * options.variants : options.variants;
        for (int k = 0; k < variants; ++k) {
            BuiltLayout built;
            if (!BuildLayout(level + 1000 * k, plan[level].target, &built)) continue;
            bool repeats = false;
            for (const std::string& f : fixed)
                repeats = repeats || !RepeatBetween(built.text, f).empty();
            for (size_t i = firstOfOwner; i < pool.size(); ++i) {
                repeats = repeats || !RepeatBetween(built.text, pool[i].text).empty();
            }
            if (!repeats) pool.push_back({level, built.text, built.shape});
        }
        if (pool.size() == firstOfOwner) {
            std::cerr << "level " << level << ": no shape fits its planned figures\n";
            return false;
        }
    }
    std::vector<std::string> texts;
    for (const Candidate& c : pool) texts.push_back(c.text);
    MeasureOptions quick = options.figures;
    quick.skilled = false;
    quick.searchBudget = 0;
    const std::vector<Difficulty> measured = MeasureLayouts(texts, quick);
    for (size_t i = 0; i < pool.size(); ++i) pool[i].greedy = measured[i].Greedy();
    std::vector<size_t> easy;
    std::vector<std::string> easyTexts;
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i].greedy < kSkilledFrom) continue;
        easy.push_back(i);
        easyTexts.push_back(pool[i].text);
    }
    MeasureOptions skilledOnly = quick;
    skilledOnly.greedy = false;
    skilledOnly.skilled = true;
    const std::vector<Difficulty> easyMeasured = MeasureLayouts(easyTexts, skilledOnly);
    for (size_t k = 0; k < easy.size(); ++k) pool[easy[k]].skilled = easyMeasured[k].Skilled();
    std::cerr << pool.size() << " candidates measured at " << quick.deals << " deals, "
              << easy.size() << " with the skilled player too\n";

    // Each planned set of figures goes to one free level, in the form that
    // suits that level best; a form that repeats another level's is struck
    // off and the assignment made again.
    std::vector<bool> struck(pool.size(), false);
    const size_t n = freeLevels.size();
    std::vector<int> choice(kLevels, -1);
    for (int round = 0;; ++round) {
        std::vector<std::vector<double>> cost(n, std::vector<double>(n, 1e18));
        std::vector<std::vector<int>> best(n, std::vector<int>(n, -1));
        for (size_t i = 0; i < pool.size(); ++i) {
            if (struck[i]) continue;
            size_t owner = 0;
            while (freeLevels[owner] != pool[i].owner) ++owner;
            for (size_t j = 0; j < n; ++j) {
                const double c = Cost(freeLevels[j], pool[i].greedy, pool[i].skilled);
                if (c < cost[owner][j]) {
                    cost[owner][j] = c;
                    best[owner][j] = static_cast<int>(i);
                }
            }
        }
        const std::vector<int> assigned = CheapestAssignment(cost);
        for (size_t t = 0; t < n; ++t) choice[freeLevels[assigned[t]]] = best[t][assigned[t]];
        std::vector<std::string> layouts(kLevels);
        for (int level = 0; level < kLevels; ++level) {
            layouts[level] = plan[level].fixedLayout != nullptr ? plan[level].fixedLayout
                                                                : pool[choice[level]].text;
        }
        bool clean = true;
        for (int a = 0; a < kLevels; ++a) {
            for (int b = a + 1; b < kLevels; ++b) {
                if (RepeatBetween(layouts[a], layouts[b]).empty()) continue;
                clean = false;
                struck[choice[b] >= 0 && plan[b].fixedLayout == nullptr ? choice[b] : choice[a]] =
                    true;
            }
        }
        if (clean) break;
        if (round == 50) {
            std::cerr << "repeats remain after 50 rounds\n";
            return false;
        }
    }

    rows->clear();
    std::vector<std::string> layouts;
    for (int level = 0; level < kLevels; ++level) {
        if (plan[level].fixedLayout != nullptr) {
            rows->push_back(RowFor(level, plan[level].fixedLayout, kHandMade));
        } else {
            const Candidate& c = pool[choice[level]];
            rows->push_back(RowFor(level, c.text, c.shape));
        }
        layouts.push_back(rows->back().layout);
    }
    const std::vector<Difficulty> full = MeasureLayouts(layouts, options.figures);
    for (int level = 0; level < kLevels; ++level) {
        TakeFigures(full[level], &(*rows)[level]);
    }
    return true;
}

// Room for the noise of one measure: a breather beside a new layout is meant
// to stand this much more than its margin above its neighbours.
constexpr double kBreatherSafety = 4;  // points

// Draws new layouts for the levels of `options.replace`, keeping every other
// row of `rows` as it is.
bool ReplaceLevels(const Options& options, std::vector<SheetRow>* rows) {
    LevelPlan plan[kLevels];
    MakePlan(plan);
    std::vector<bool> replaced(kLevels, false);
    for (int level : options.replace) {
        if (level < 0 || level >= kLevels || plan[level].fixedLayout != nullptr) {
            std::cerr << "level " << level << " cannot be replaced\n";
            return false;
        }
        replaced[level] = true;
    }
    std::vector<std::string> kept;
    for (int level = 0; level < kLevels; ++level) {
        if (!replaced[level]) kept.push_back((*rows)[level].layout);
    }
    MeasureOptions quick = options.figures;
    quick.skilled = false;
    quick.searchBudget = 0;
    std::vector<std::string> chosen;
    for (int level : options.replace) {
        SheetRow& row = (*rows)[level];
        // The figures of the layout it replaces: its cards, open cards and
        // layers, and its width.
        levels::LayoutGrid oldGrid;
        levels::ReadLayoutGrid(row.layout, &oldGrid, nullptr);
        const levels::LayoutStats old = levels::MeasureLayout(oldGrid);
        LevelTarget target = plan[level].target;
        target.cards = row.cards;
        target.uncovered = row.uncovered;
        target.layers = row.layers;
        target.narrow = old.firstCell > 1 && old.lastCell < levels::kLayoutCells;
        std::vector<BuiltLayout> pool;
        for (int k = 0; k < 8 * options.variants; ++k) {
            BuiltLayout built;
            target.layerChoice = k % 2;
            if (!BuildLayout(level + 1000 * k, target, &built)) continue;
            levels::LayoutGrid grid;
            levels::ReadLayoutGrid(built.text, &grid, nullptr);
            const levels::LayoutStats stats = levels::MeasureLayout(grid);
            if (!levels::CheckLayout(built.text).empty() || stats.cards != row.cards) continue;
            bool repeats = false;
            for (const std::string& other : kept)
                repeats = repeats || !RepeatBetween(built.text, other).empty();
            for (const std::string& other : chosen)
                repeats = repeats || !RepeatBetween(built.text, other).empty();
            for (const BuiltLayout& other : pool)
                repeats = repeats || !RepeatBetween(built.text, other.text).empty();
            if (!repeats) pool.push_back(built);
        }
        std::vector<std::string> texts;
        for (const BuiltLayout& b : pool) texts.push_back(b.text);
        // The skilled player's figure counts on the first levels only.
        quick.skilled = SkilledMiss(level, 0) > 0;
        const std::vector<Difficulty> measured = MeasureLayouts(texts, quick);
        // The neighbours' rates as the sheet has them, for a breather's margin.
        auto greedyOf = [&](int l) { return (*rows)[l].greedy; };
        int best = -1;
        double bestCost = 0;
        for (size_t i = 0; i < pool.size(); ++i) {
            const double g = measured[i].Greedy();
            double cost = Cost(level, g, quick.skilled ? measured[i].Skilled() : 100);
            for (int b = level - 1; b <= level + 1; ++b) {
                if (b < 1 || b + 1 >= kLevels || !IsBreather(b)) continue;
                const double margin = BreatherMargin(b - 1 == level ? g : greedyOf(b - 1),
                                                     b == level ? g : greedyOf(b),
                                                     b + 1 == level ? g : greedyOf(b + 1));
                const double miss = std::max(0.0, kBreatherMargin + kBreatherSafety - margin);
                cost += 1000.0 * miss * (1.0 + miss);
            }
            if (best < 0 || cost < bestCost) {
                best = static_cast<int>(i);
                bestCost = cost;
            }
        }
        if (best < 0) {
            std::cerr << "level " << level << ": no new layout fits\n";
            return false;
        }
        std::cerr << "level " << level << ": " << pool.size() << " candidates, " << pool[best].shape
                  << " at " << measured[best].Greedy() << "% greedy\n";
        chosen.push_back(pool[best].text);
        row = RowFor(level, pool[best].text, pool[best].shape);
    }
    std::vector<std::string> layouts;
    for (int level : options.replace) layouts.push_back((*rows)[level].layout);
    const std::vector<Difficulty> full = MeasureLayouts(layouts, options.figures);
    for (size_t i = 0; i < options.replace.size(); ++i) {
        TakeFigures(full[i], &(*rows)[options.replace[i]]);
    }
    return true;
}

// Measures the skilled player's winning scores of every level of `rows`.
// Its win rate comes out as the sheet has it when the sheet was measured at
// the same deals; a level where it does not is reported, since its sheet
// row no longer describes the game.
void MeasureScores(const Options& options, std::vector<SheetRow>* rows) {
    std::vector<std::string> layouts;
    for (const SheetRow& r : *rows) layouts.push_back(r.layout);
    MeasureOptions skilledOnly = options.figures;
    skilledOnly.greedy = false;
    skilledOnly.searchBudget = 0;
    const std::vector<Difficulty> measured = MeasureLayouts(layouts, skilledOnly);
    for (size_t level = 0; level < rows->size(); ++level) {
        SheetRow& r = (*rows)[level];
        const Difficulty& d = measured[level];
        if (r.deals == d.deals && std::fabs(r.skilled - d.Skilled()) > 0.05) {
            std::cerr << "level " << level << ": the skilled player wins " << d.Skilled()
                      << "%, the sheet says " << r.skilled << "%\n";
        }
        r.scoreMedian = d.scoreMedian;
        r.scoreTop10 = d.scoreTop10;
    }
}

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream s;
    s << file.rdbuf();
    *text = s.str();
    return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
    if (path == "-") {
        std::cout << text;
        return true;
    }
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) std::cerr << "cannot write " << path << "\n";
    return static_cast<bool>(file);
}

bool ParseArgs(int argc, char** argv, Options* options) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto number = [&](int* value) {
            if (i + 1 >= argc) return false;
            *value = std::atoi(argv[++i]);
            return *value > 0;
        };
        if (arg == "--measure") {
            options->measure = true;
        } else if (arg == "--scores") {
            options->scores = true;
        } else if (arg == "--deals") {
            if (!number(&options->figures.deals)) return false;
        } else if (arg == "--replace") {
            if (i + 1 >= argc) return false;
            std::istringstream list(argv[++i]);
            std::string item;
            while (std::getline(list, item, ','))
                options->replace.push_back(std::atoi(item.c_str()));
            if (options->replace.empty()) return false;
        } else if (arg == "--variants") {
            if (!number(&options->variants)) return false;
        } else if (arg == "--threads") {
            if (!number(&options->figures.threads)) return false;
        } else if (arg == "--budget") {
            if (!number(&options->figures.searchBudget)) return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return false;
    options->sheet = positional[0];
    options->output = positional[1];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, &options)) {
        std::cerr
            << "usage: generate_levels [--measure | --replace L1,L2,... | --scores] [--deals N] "
               "[--variants K] [--threads T] [--budget B] <sheet.csv> <output.cpp | ->\n";
        return 2;
    }
    std::vector<SheetRow> rows;
    if (options.measure) {
        if (!OrderLevels(options, &rows)) {
            std::cerr << "tables not written\n";
            return 1;
        }
    } else {
        std::string text;
        std::string problem;
        if (!ReadFile(options.sheet, &text)) {
            std::cerr << "cannot read " << options.sheet << "\n";
            return 1;
        }
        if (!ReadSheet(text, &rows, &problem)) {
            std::cerr << options.sheet << ": " << problem << "\n";
            return 1;
        }
        if (rows.size() != static_cast<size_t>(kLevels)) {
            std::cerr << options.sheet << ": " << rows.size() << " levels, want " << kLevels
                      << "\n";
            return 1;
        }
        if (!options.replace.empty() && !ReplaceLevels(options, &rows)) {
            std::cerr << "tables not written\n";
            return 1;
        }
        if (options.scores) MeasureScores(options, &rows);
    }
    if (!Check(rows)) {
        std::cerr << "tables not written\n";
        return 1;
    }
    const bool measured = options.measure || !options.replace.empty() || options.scores;
    if (measured && !WriteFile(options.sheet, SheetText(rows))) return 1;
    return WriteFile(options.output, Source(rows)) ? 0 : 1;
}
