/*
 * Checks the built-in level layouts and the three parsers that turn a layout string into
 * LocTab[column][row], a grid of character codes. The layouts are checked first for table sizes,
 * placement rules and card counts; the parser tests then take them as input and work out the
 * expected cells through TextCell. All three parsers turn the text upside down but differ in
 * height: text row r lands at grid row 12 - r for the board, 11 - r for the preview and 8 - r for
 * the paged grid. Odd and random strings then try the limits. The tests share no variables of
 * their own, so they need no order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "levels/card_def_tables.h"
#include "levels/layout_parser.h"
#include "levels/layout_rules.h"
#include "levels/level_count.h"
#include "levels/level_layouts.h"
#include "platform/log.h"

namespace {

// The parsers leave 0 in an empty cell and 48 to 57 for a digit, so a cell still holding -7 was
// not written. An index that runs off one column lands in the next column of the same array, where
// this value makes the stray write visible.
constexpr int kUntouched = -7;

// Keeps the lines in call order, so a test can compare both their text and how many there were.
class RecordingLog : public platform::Log {
  public:
    void Line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// Heap-held grids, so that any write past one is an ASan error.
struct BoardGrid {
    int LocTab[40][30];
    // Every width or height expected below is at least 1, so a leftover -1 shows that the parser
    // did not set it.
    int DefMaxX = -1;
    int DefMaxY = -1;
    BoardGrid() { Fill(kUntouched); }
    // Apart from the constructor so that a test can also start from stale cards instead of the
    // marker.
    void Fill(int v) {
        for (auto& column : LocTab)
            for (int& cell : column) cell = v;
    }
};
struct PreviewGrid {
    int LocTab[30][30];
    int DefMaxX = -1;
    int DefMaxY = -1;
    PreviewGrid() {
        for (auto& column : LocTab)
            for (int& cell : column) cell = kUntouched;
    }
};
// Twenty rows high, of which the parser may touch only rows 0 to 8; the others must keep the
// marker.
struct PagedGrid {
    int LocTab[30][20];
    int DefMaxX = -1;
    int DefMaxY = -1;
    PagedGrid() {
        for (auto& column : LocTab)
            for (int& cell : column) cell = kUntouched;
    }
};

// Taking the array by reference lets the compiler deduce C and R, so one function serves all three
// grid shapes. Empty cells (0) and untouched ones (-7) lie outside '0' to '9' and are not counted.
template <int C, int R>
int CountCards(const int (&grid)[C][R]) {
    int n = 0;
    for (auto& column : grid)
        for (int cell : column) n += cell >= '0' && cell <= '9';
    return n;
}

// The text form's card at text row r (1-10) and cell c (1-11), or 0.
int TextCell(std::string_view layout, int r, int c) {
    // A row takes its cells plus the closing '-', so with eleven cells row 2, cell 1 is at index 1
    // * 12 + 0 = 12. The index is used as it comes, so callers must keep r and c in range.
    const char ch = layout[(r - 1) * (levels::kLayoutCells + 1) + (c - 1)];
    return ch >= '0' && ch <= '9' ? ch : 0;
}

// ---- The built-in tables -------------------------------------------------

TEST(LevelTables, HaveTheirSizesAndEmptyTails) {
    // Levels use 50 + 50 + 50 + 30 = 180 of these entries. The three longer tables end in three
    // more entries holding just "z", an empty layout.
    EXPECT_EQ(std::size(CardDefTable0::TabDef0), 50u);
    EXPECT_EQ(std::size(CardDefTable1::TabDef0), 53u);
    EXPECT_EQ(std::size(CardDefTable2::TabDef0), 53u);
    EXPECT_EQ(std::size(CardDefTable3::TabDef0), 33u);
    for (int i = 50; i < 53; ++i) {
        EXPECT_STREQ(CardDefTable1::TabDef0[i], "z");
        EXPECT_STREQ(CardDefTable2::TabDef0[i], "z");
    }
    for (int i = 30; i < 33; ++i) EXPECT_STREQ(CardDefTable3::TabDef0[i], "z");
    EXPECT_EQ(levels::kMaxDefLevel, 180);
}

// Table number times 50 plus index gives the level: entry 42 of CardDefTable2 is level 142, entry
// 29 of CardDefTable3 is level 179. MeasureTheHandMadeLevels holds figures for these same four
// layouts, so changing one means working out its figures again.
TEST(LevelTables, HandMadeLayoutsSitAtTheirLevels) {
    EXPECT_STREQ(CardDefTable0::TabDef0[0],
                 "...8...8...-9...9.9...9-.8...8...8.-7...7.7...7-.6...3...6.-..5.5.5.5..-"
                 "...4.4.4...-..5.3.3.5..-.6.......6.-..7.....7..-z");
    EXPECT_STREQ(CardDefTable0::TabDef0[28],
                 "....8.8....-...7...7...-..6.6.6.6..-...5...5...-..6.4.4.6..-...5.3.5...-"
                 "..6.4.4.6..-...5...5...-..8.6.6.8..-...7...7...-z");
    EXPECT_STREQ(CardDefTable2::TabDef0[42],
                 "...........-....9.7....-...8.6.6...-..7.5.8.5..-.8.4.9.3.6.-9.7.5.8.4.8-"
                 ".8.6.6.5.7.-..7.7.7.6..-...8.9.8...-...........-z");
    EXPECT_STREQ(CardDefTable3::TabDef0[29],
                 "9.9.9.9.9.9-.8.8.8.8.8.-..7.7.7.7..-...6.6.6...-....3.3....-...6.6.6...-"
                 "..7.7.7.7..-.8.8.8.8.8.-9.9.9.9.9.9-...........-z");
}

TEST(LevelTables, EveryLayoutKeepsThePlacementRules) {
    for (int level = 0; level < levels::kMaxDefLevel; ++level) {
        // An empty answer means no fault was found; otherwise the failure message shows the fault
        // text itself.
        EXPECT_EQ(levels::CheckLayout(levels::LevelLayout(level)), "") << "level " << level;
    }
}

TEST(LevelTables, CardCountHistogramIsTheIntendedOne) {
    const std::pair<int, int> kWanted[] = {{29, 4}, {30, 23}, {31, 103}, {32, 39},
                                           {33, 8}, {34, 1},  {36, 1},   {38, 1}};
    // Indexed by card count, so 39 is the highest it can hold. The ASSERT_LT below ends the test
    // before a larger count could write past the end.
    int layouts[40] = {};
    int cards = 0;
    for (int level = 0; level < levels::kMaxDefLevel; ++level) {
        levels::LayoutGrid grid;
        ASSERT_TRUE(levels::ReadLayoutGrid(levels::LevelLayout(level), &grid, nullptr));
        const int n = levels::MeasureLayout(grid).cards;
        ASSERT_LT(n, 40);
        ++layouts[n];
        cards += n;
    }
    int listed = 0;
    for (const auto& [count, wanted] : kWanted) {
        EXPECT_EQ(layouts[count], wanted) << count << " cards";
        listed += wanted;
    }
    // Counts absent from kWanted are not compared one by one. They are still covered: the wanted
    // numbers add up to 180, so when each of them matches, no layout is left to have another
    // count.
    EXPECT_EQ(listed, levels::kMaxDefLevel);
    // 4 * 29 + 23 * 30 + 103 * 31 + 39 * 32 + 8 * 33 + 34 + 36 + 38 = 5619.
    EXPECT_EQ(cards, 5619);
}

// ---- The layout rules themselves -----------------------------------------

TEST(LayoutRules, CatchEachKindOfFault) {
    // In this layout every digit has blanks beside, above and below it, so changing a single
    // character is enough to break a rule.
    const std::string good = CardDefTable3::TabDef0[29];
    struct Case {
        const char* what;
        int pos;  // index into the good layout
        char ch;
    };
    const Case kCases[] = {
        {"horizontal neighbours", 1, '5'},  // beside the 9 of cell 1
        {"vertical neighbours", 12, '5'},   // under the 9 of cell 1
        {"diagonal neighbours on one layer", 13, '9'},
        {"layer out of 3-9", 0, '2'},
        {"not ended by '-'", 11, '.'},
        {"no final 'z'", 120, '-'},
    };
    for (const Case& c : kCases) {
        std::string bad = good;
        bad[c.pos] = c.ch;
        // Searches the answer instead of comparing it whole, because one change can break two
        // rules: the 5 put at index 12 stands under a 9 and also beside the 8 at index 13.
        EXPECT_NE(levels::CheckLayout(bad).find(c.what), std::string::npos)
            << c.what << ": " << levels::CheckLayout(bad);
    }
    // Ten rows of 12 characters and the 'z' make 121; dropping the first leaves 120.
    EXPECT_NE(levels::CheckLayout(good.substr(1)).find("length"), std::string::npos);
}

TEST(LayoutRules, MeasureTheHandMadeLevels) {
    struct Case {
        int level;
        int cards, layers, uncovered, first, last;
    };
    // Level 0 uses the digits 3 to 9, hence 7 layers. Its 5 uncovered cards fit the rule that no
    // diagonal neighbour has a lower digit: they are its three 3s and the two 8s of the top row,
    // which touch only 9s. Level 179 has 2 in the same way, its pair of 3s.
    const Case kCases[] = {
        {0, 31, 7, 5, 1, 11},
        {28, 29, 6, 1, 3, 9},
        {142, 32, 7, 2, 1, 11},
        {179, 38, 5, 2, 1, 11},
    };
    for (const Case& c : kCases) {
        levels::LayoutGrid grid;
        ASSERT_TRUE(levels::ReadLayoutGrid(levels::LevelLayout(c.level), &grid, nullptr));
        const levels::LayoutStats s = levels::MeasureLayout(grid);
        EXPECT_EQ(s.cards, c.cards) << c.level;
        EXPECT_EQ(s.layersUsed, c.layers) << c.level;
        EXPECT_EQ(s.uncovered, c.uncovered) << c.level;
        EXPECT_EQ(s.firstCell, c.first) << c.level;
        EXPECT_EQ(s.lastCell, c.last) << c.level;
    }
}

// ---- The parser: board variant -------------------------------------------

TEST(BoardParse, LevelZero) {
    auto g = std::make_unique<BoardGrid>();
    RecordingLog log;
    levels::ParseBoardLayout(0, g->LocTab, g->DefMaxX, g->DefMaxY, &log);
    // Eleven cells plus one, since cells are numbered from 1 and column 0 stays empty.
    EXPECT_EQ(g->DefMaxX, 12);
    EXPECT_EQ(g->DefMaxY, 13);
    // The '8' (56) in text row 1, cell 4 lands at row 12 - 1 = 11; the '3' (51) in text row 5,
    // cell 6 lands at 12 - 5 = 7.
    EXPECT_EQ(g->LocTab[4][11], 56);
    EXPECT_EQ(g->LocTab[1][10], 57);
    EXPECT_EQ(g->LocTab[6][7], 51);
    EXPECT_EQ(CountCards(g->LocTab), 31);
    EXPECT_EQ(log.lines, std::vector<std::string>{" Max 12 13"});
}

TEST(BoardParse, EveryLevelLandsAtColumnCellAndRowTwelveLessTextRow) {
    for (int level = 0; level < levels::kMaxDefLevel; ++level) {
        auto g = std::make_unique<BoardGrid>();
        const std::string_view text = levels::LevelLayout(level);
        levels::ParseBoardLayout(level, g->LocTab, g->DefMaxX, g->DefMaxY, nullptr);
        ASSERT_EQ(g->DefMaxX, 12) << level;
        ASSERT_EQ(g->DefMaxY, 13) << level;
        for (int k = 0; k < 40; ++k) {
            for (int j = 0; j < 30; ++j) {
                // Later cases override earlier ones: the marker, then the cleared 30 by 13 area,
                // then the text inside it. Row 11 takes text row 1 and row 2 takes text row 10;
                // rows 0, 1 and 12 stay 0, as a layout has only ten rows.
                int want = kUntouched;  // outside the flipped area
                if (k < 30 && j < 13) want = 0;
                if (k >= 1 && k <= 11 && j >= 2 && j <= 11) want = TextCell(text, 12 - j, k);
                ASSERT_EQ(g->LocTab[k][j], want)
                    << "level " << level << " [" << k << "][" << j << "]";
            }
        }
    }
}

TEST(BoardParse, TableBoundaries) {
    struct Case {
        int rel;
        const char* entry;
    };
    const Case kCases[] = {
        {49, CardDefTable0::TabDef0[49]},  {50, CardDefTable1::TabDef0[0]},
        {99, CardDefTable1::TabDef0[49]},  {100, CardDefTable2::TabDef0[0]},
        {149, CardDefTable2::TabDef0[49]}, {150, CardDefTable3::TabDef0[0]},
        {179, CardDefTable3::TabDef0[29]},
    };
    for (const Case& c : kCases) {
        // Compares pointers, not characters, so the lookup must hand back the table's own entry.
        EXPECT_EQ(levels::BoardLayout(c.rel), c.entry) << c.rel;
        auto byLevel = std::make_unique<BoardGrid>();
        auto byText = std::make_unique<BoardGrid>();
        levels::ParseBoardLayout(c.rel, byLevel->LocTab, byLevel->DefMaxX, byLevel->DefMaxY,
                                 nullptr);
        levels::ParseBoardText(c.entry, byText->LocTab, byText->DefMaxX, byText->DefMaxY, nullptr);
        // Covers the whole array, so the cells left untouched must agree too.
        EXPECT_EQ(std::memcmp(byLevel->LocTab, byText->LocTab, sizeof(byText->LocTab)), 0) << c.rel;
    }
    // Neighbouring tables hold different layouts, so the lookup really switched.
    EXPECT_STRNE(levels::BoardLayout(49), levels::BoardLayout(50));
    EXPECT_STRNE(levels::BoardLayout(99), levels::BoardLayout(100));
    EXPECT_STRNE(levels::BoardLayout(149), levels::BoardLayout(150));
}

TEST(BoardParse, LevelNumbersWithoutALayoutGiveAnEmptyGrid) {
    // Counted on from 150, levels 180 and 182 are the first and last "z" entries of CardDefTable3
    // (indexes 30 and 32), and 183 is the first index past its 33 entries. INT_MIN and INT_MAX try
    // the ends of the range.
    for (int rel : {-1, -50, INT_MIN, 180, 182, 183, 1000, INT_MAX}) {
        auto g = std::make_unique<BoardGrid>();
        // 55 is the code of '7', so any cell the parser did not clear would look like a card left
        // from an earlier level.
        g->Fill(55);
        levels::ParseBoardLayout(rel, g->LocTab, g->DefMaxX, g->DefMaxY, nullptr);
        EXPECT_EQ(g->DefMaxX, 1) << rel;
        EXPECT_EQ(g->DefMaxY, 13) << rel;
        for (int k = 0; k < 30; ++k)
            for (int j = 0; j < 13; ++j) ASSERT_EQ(g->LocTab[k][j], 0) << rel;
    }
}

// ---- The parser: odd strings, on the board variant -----------------------

struct TextCase {
    const char* what;
    const char* text;
    // The longest row closed by '-' plus one, at most 30, or 1 when no closed row has any cells.
    int defMaxX;
    std::vector<std::pair<int, int>> cards;  // (column, grid row) holding '3'
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.what;
}

class BoardText : public testing::TestWithParam<TextCase> {};

TEST_P(BoardText, Parses) {
    const TextCase& c = GetParam();
    auto g = std::make_unique<BoardGrid>();
    levels::ParseBoardText(c.text, g->LocTab, g->DefMaxX, g->DefMaxY, nullptr);
    EXPECT_EQ(g->DefMaxX, c.defMaxX);
    EXPECT_EQ(g->DefMaxY, 13);
    // The list must name every card of the case, as its size is the expected count. A misplaced
    // card then fails the lookup below even when the total is right.
    EXPECT_EQ(CountCards(g->LocTab), static_cast<int>(c.cards.size()));
    for (const auto& [k, j] : c.cards) EXPECT_EQ(g->LocTab[k][j], '3') << k << "," << j;
}

// In the third case the second row has ten cells but ends in 'z', so the width stays 3 + 1 = 4
// while its cards are kept. In the last case eleven '-' close eleven empty rows; the first 3 is in
// row 12 and lands at 12 - 12 = 0, and the next one, in row 13, has no row left.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardText,
    testing::Values(
        TextCase{"empty layout", "z", 1, {}},
        TextCase{"text after z is not read", "3.3-z3.3.3.3.3-3", 4, {{1, 11}, {3, 11}}},
        TextCase{"row ended by z keeps its cards, not its width",
                 "3.3-.3.3.3.3.3z",
                 4,
                 {{1, 11}, {3, 11}, {2, 10}, {4, 10}, {6, 10}, {8, 10}, {10, 10}}},
        TextCase{"space is an empty cell", "3 3-z", 4, {{1, 11}, {3, 11}}},
        TextCase{"stray characters are empty cells", "3x3?-#3z", 5, {{1, 11}, {3, 11}, {2, 10}}},
        TextCase{"no z at all", "3.3-.3", 4, {{1, 11}, {3, 11}, {2, 10}}},
        TextCase{"empty string", "", 1, {}},
        TextCase{"a 29-cell row is the widest that fits",
                 "............................3-z",
                 30,
                 {{29, 11}}},
        TextCase{"cells past the grid are dropped", "..............................3333-z", 30, {}},
        TextCase{"rows past the twelfth do not reach the grid", "-----------3-3-z", 2, {{1, 0}}}),
    [](const testing::TestParamInfo<TextCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must differ
        // within the suite, so two descriptions may not become equal once other characters turn
        // into '_'. The cast matters because isalnum is undefined for negative char values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// ---- The parser: preview builder variant ---------------------------------

TEST(PreviewParse, LevelZeroLandsOneRowLower) {
    auto g = std::make_unique<PreviewGrid>();
    levels::ParsePreviewLayout(0, g->LocTab, g->DefMaxX, g->DefMaxY);
    EXPECT_EQ(g->DefMaxX, 12);
    EXPECT_EQ(g->DefMaxY, 12);
    // The '8' that the board puts at row 11 lands at 11 - 1 = 10 here.
    EXPECT_EQ(g->LocTab[4][10], 56);
    EXPECT_EQ(g->LocTab[1][9], 57);
    EXPECT_EQ(g->LocTab[6][6], 51);
    EXPECT_EQ(CountCards(g->LocTab), 31);
}

TEST(PreviewParse, EveryFirstTableLevelFillsRowsTenDownToOne) {
    // Stops at 50 because the preview finds layouts in the first table only.
    for (int level = 0; level < 50; ++level) {
        auto g = std::make_unique<PreviewGrid>();
        const std::string_view text = levels::LevelLayout(level);
        levels::ParsePreviewLayout(level, g->LocTab, g->DefMaxX, g->DefMaxY);
        ASSERT_EQ(g->DefMaxY, 12);
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 11; ++c) ASSERT_EQ(g->LocTab[c][11 - r], TextCell(text, r, c));
        for (int k = 0; k < 30; ++k) {
            // Text rows 1 to 10 fill grid rows 10 to 1, so rows 0 and 11 are cleared but get no
            // card, and row 12 lies outside the cleared area.
            EXPECT_EQ(g->LocTab[k][0], 0);
            EXPECT_EQ(g->LocTab[k][11], 0);
            EXPECT_EQ(g->LocTab[k][12], kUntouched);
        }
    }
}

TEST(PreviewParse, DefMaxYIsRowsReadPlusTwo) {
    // A row counts once its '-' has been read, so "3-.3-3z" has two rows and gives 4. The string
    // of '-' alone has more rows than fit, and the result stops at 30, the height of the grid.
    const std::pair<const char*, int> kCases[] = {{"z", 2},
                                                  {"3-z", 3},
                                                  {"3-.3-z", 4},
                                                  {"3-.3-3z", 4},
                                                  {"------------------------------------", 30}};
    for (const auto& [text, defMaxY] : kCases) {
        auto g = std::make_unique<PreviewGrid>();
        levels::ParsePreviewText(text, g->LocTab, g->DefMaxX, g->DefMaxY);
        EXPECT_EQ(g->DefMaxY, defMaxY) << text;
    }
}

TEST(PreviewParse, LevelsPastTheFirstTableGiveAnEmptyGrid) {
    // 50 and 179 do have layouts for the board, yet the preview must treat them like -1.
    for (int rel : {-1, 50, 179}) {
        auto g = std::make_unique<PreviewGrid>();
        levels::ParsePreviewLayout(rel, g->LocTab, g->DefMaxX, g->DefMaxY);
        EXPECT_EQ(g->DefMaxX, 1);
        EXPECT_EQ(g->DefMaxY, 2);
        EXPECT_EQ(CountCards(g->LocTab), 0);
    }
}

// ---- The parser: paged level-select variant ------------------------------

TEST(PagedParse, KeepsTextRowsOneToEightAndDropsNineAndTen) {
    for (int level = 0; level < 50; ++level) {
        auto g = std::make_unique<PagedGrid>();
        const std::string_view text = levels::LevelLayout(level);
        levels::ParsePagedLayout(level, g->LocTab, g->DefMaxX, g->DefMaxY);
        ASSERT_EQ(g->DefMaxX, 12);
        ASSERT_EQ(g->DefMaxY, 9);
        // Counted from the text itself, since the total differs between levels. Rows nine and ten
        // would land at 8 - 9 = -1 and -2, so their cards must not appear in the grid.
        int firstEightRows = 0;
        for (int r = 1; r <= 8; ++r) {
            for (int c = 1; c <= 11; ++c) {
                ASSERT_EQ(g->LocTab[c][8 - r], TextCell(text, r, c)) << level;
                firstEightRows += TextCell(text, r, c) != 0;
            }
        }
        EXPECT_EQ(CountCards(g->LocTab), firstEightRows) << level;
        for (int k = 0; k < 30; ++k) {
            EXPECT_EQ(g->LocTab[k][8], 0);
            for (int j = 9; j < 20; ++j) ASSERT_EQ(g->LocTab[k][j], kUntouched);
        }
    }
}

TEST(PagedParse, LevelZeroRows) {
    auto g = std::make_unique<PagedGrid>();
    levels::ParsePagedLayout(0, g->LocTab, g->DefMaxX, g->DefMaxY);
    EXPECT_EQ(g->LocTab[4][7], 56);  // first text row
    EXPECT_EQ(g->LocTab[3][0], 53);  // eighth text row, third cell
    // The last two text rows of level 0 hold two cards each, the 6s and the 7s.
    EXPECT_EQ(CountCards(g->LocTab), 31 - 4);
}

// ---- Whatever the string, the parse stays inside its grids ----------------

TEST(ParseFuzz, RandomStringsStayInsideTheGrids) {
    // With a fixed seed and plain % instead of library distributions, whose results vary between
    // standard libraries, each run gets the same strings and a failing round can be repeated.
    std::mt19937 rng(20240611);
    const char kOthers[] = ". x\n#";
    for (int round = 0; round < 3000; ++round) {
        // Mostly short strings, some longer than the 5,000 characters read;
        // few row ends stretch the rows, many stretch the columns, and 'z'
        // is often missing.
        const int length = static_cast<int>(round % 4 == 0 ? rng() % 6000 : rng() % 400);
        const int dashPercent = static_cast<int>(rng() % 30);
        const int zPerMille = rng() % 3 == 0 ? 0 : static_cast<int>(rng() % 10);
        std::string text;
        for (int i = 0; i < length; ++i) {
            // One draw from 0 to 999 decides the kind of character. With zPerMille 5 and
            // dashPercent 20, picks 0 to 4 give 'z', 5 to 199 give '-', and the rest become digits
            // when even and other characters when odd.
            const int pick = static_cast<int>(rng() % 1000);
            if (pick < zPerMille) {
                text += 'z';
            } else if (pick < 10 * dashPercent) {
                text += '-';
            } else if (pick % 2 == 0) {
                text += static_cast<char>('0' + rng() % 10);
            } else {
                // The - 1 leaves out the terminating null character, so the choice is among five.
                text += kOthers[rng() % (sizeof(kOthers) - 1)];
            }
        }
        auto board = std::make_unique<BoardGrid>();
        auto preview = std::make_unique<PreviewGrid>();
        auto paged = std::make_unique<PagedGrid>();
        RecordingLog log;
        levels::ParseBoardText(text, board->LocTab, board->DefMaxX, board->DefMaxY, &log);
        levels::ParsePreviewText(text, preview->LocTab, preview->DefMaxX, preview->DefMaxY);
        levels::ParsePagedText(text, paged->LocTab, paged->DefMaxX, paged->DefMaxY);

        // The board parser writes one line per parse, even for an empty string.
        ASSERT_EQ(log.lines.size(), 1u);
        ASSERT_EQ(board->DefMaxY, 13);
        ASSERT_EQ(paged->DefMaxY, 9);
        ASSERT_GE(preview->DefMaxY, 2);
        ASSERT_LE(preview->DefMaxY, 30);
        for (int defMaxX : {board->DefMaxX, preview->DefMaxX, paged->DefMaxX}) {
            ASSERT_GE(defMaxX, 1);
            ASSERT_LE(defMaxX, 30);
        }
        // Any digit is accepted here, as the random text also holds 0, 1 and 2, which the
        // placement rules do not allow.
        for (auto& column : board->LocTab)
            for (int v : column) ASSERT_TRUE(v == 0 || v == kUntouched || (v >= 48 && v <= 57));
        for (int k = 0; k < 30; ++k) {
            ASSERT_EQ(board->LocTab[k][12], 0);  // scratch row 0 is never written
            ASSERT_EQ(board->LocTab[k][13], kUntouched);
            ASSERT_EQ(paged->LocTab[k][9], kUntouched);
        }
        // Cells are numbered from 1, so column 0 stays 0 however long a row gets.
        for (int j = 0; j < 13; ++j) ASSERT_EQ(board->LocTab[0][j], 0);
    }
}

}  // namespace
