// Writes the level tables (src/levels/card_def_tables.cpp): four hand-made
// layouts and 176 drawn from shapes. The output depends on nothing but this
// program, so the same build always writes the same bytes. Every layout is
// checked against the placement rules, and nothing is written if one fails.
//
//   generate_levels <output.cpp>     write the tables
//   generate_levels -                write them to standard output
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "level_plan.h"
#include "levels/layout_rules.h"

namespace {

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

void WriteEntry(std::ostream& out, const std::string& text, const std::string& note) {
    out << "    // " << note << "\n";
    for (int row = 0; row < levels::kLayoutRows; ++row) {
        const std::string cells =
            text.substr(row * (levels::kLayoutCells + 1), levels::kLayoutCells);
        out << "    \"" << cells << '-' << (row + 1 == levels::kLayoutRows ? "z\",\n" : "\"\n");
    }
}

std::string Source(const std::string (&layouts)[levels_gen::kLevels],
                   const std::string (&notes)[levels_gen::kLevels]) {
    std::ostringstream out;
    out << "// Written by tools/levels/generate_levels; change the generator, not this file.\n"
           "// clang-format off\n"
           "#include \"levels/card_def_tables.h\"\n";
    for (const Table& table : kTables) {
        out << "\nconst char* const " << table.name << "::TabDef0[" << table.entries << "] = {\n";
        for (int i = 0; i < table.levels; ++i) {
            const int level = table.firstLevel + i;
            WriteEntry(out, layouts[level], "level " + std::to_string(level) + ": " + notes[level]);
        }
        for (int i = table.levels; i < table.entries; ++i) out << "    \"z\",\n";
        out << "};\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: generate_levels <output.cpp | ->\n";
        return 2;
    }
    levels_gen::LevelPlan plan[levels_gen::kLevels];
    levels_gen::MakePlan(plan);

    std::string layouts[levels_gen::kLevels];
    std::string notes[levels_gen::kLevels];
    int cardCounts[39] = {};
    bool ok = true;
    for (int level = 0; level < levels_gen::kLevels; ++level) {
        if (plan[level].fixedLayout != nullptr) {
            layouts[level] = plan[level].fixedLayout;
            notes[level] = "hand-made";
        } else {
            levels_gen::BuiltLayout built;
            if (!levels_gen::BuildLayout(level, plan[level].target, &built)) {
                const levels_gen::LevelTarget& t = plan[level].target;
                std::cerr << "level " << level << ": no shape fits " << t.cards << " cards, "
                          << t.uncovered << " open, " << t.layers << " layers"
                          << (t.narrow ? ", narrow" : "") << "\n";
                ok = false;
                continue;
            }
            layouts[level] = built.text;
            notes[level] = built.shape;
        }
        const std::string problem = levels::CheckLayout(layouts[level]);
        if (!problem.empty()) {
            std::cerr << "level " << level << ": " << problem << "\n";
            ok = false;
            continue;
        }
        levels::LayoutGrid grid;
        levels::ReadLayoutGrid(layouts[level], &grid, nullptr);
        ++cardCounts[levels::MeasureLayout(grid).cards];
    }
    for (int n = 0; ok && n <= 38; ++n) {
        if (cardCounts[n] != levels_gen::CardCountTable()[n]) {
            std::cerr << cardCounts[n] << " layouts of " << n << " cards, want "
                      << levels_gen::CardCountTable()[n] << "\n";
            ok = false;
        }
    }
    if (!ok) {
        std::cerr << "tables not written\n";
        return 1;
    }

    const std::string source = Source(layouts, notes);
    if (std::string(argv[1]) == "-") {
        std::cout << source;
        return 0;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << source;
    file.close();
    if (!file) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
