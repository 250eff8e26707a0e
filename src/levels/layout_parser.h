#pragma once
// The layout parser behind every owner's CopyLevelBuffer0(ret, rel): it turns
// a layout string into a location grid LocTab[column][row] holding the
// character code of each card's layer digit (48-57) or 0, plus the extents
// DefMaxX (widest '-'-ended row + 1) and DefMaxY. Text row r lands in grid row
// DefMaxY - 1 - r, so the first text row is the highest grid row with cards.
//
// The parse never reads or writes outside its grids, whatever the string:
// reading stops at 'z', at the end of the string or after 5,000 characters;
// cells beyond the scratch grid are dropped; DefMaxX is held to the 30 columns
// the flip copies and DefMaxY to the rows both grids have.
#include <string_view>

namespace platform {
class Log;
}

namespace levels {

// Largest scratch grid any owner asks for.
constexpr int kMaxScratchColumns = 32;
constexpr int kMaxScratchRows = 30;

enum class DefMaxYRule {
    kFixed,          // DefMaxY is fixedDefMaxY
    kRowsReadPlus1,  // DefMaxY is the final row counter + 1 ('-' count + 2)
};

struct LayoutParseParams {
    std::string_view layout;
    int scratchColumns = 30;  // clamped to kMaxScratchColumns
    int scratchRows = 30;     // clamped to kMaxScratchRows
    DefMaxYRule defMaxYRule = DefMaxYRule::kFixed;
    int fixedDefMaxY = 13;
    // The owner's grid, column-major: cell [k][j] is locTab[k * locRows + j].
    int* locTab = nullptr;
    int locColumns = 0;
    int locRows = 0;
    platform::Log* log = nullptr;  // gets " Max " DefMaxX " " DefMaxY when set
};

// The one parse routine. Only the flipped area of locTab is written.
void ParseLayout(const LayoutParseParams& params, int& DefMaxX, int& DefMaxY);

// The board's variant (MakeCube): all four tables by level number, DefMaxY 13,
// up to 12 text rows reach the grid, and the " Max " log line.
void ParseBoardLayout(int rel, int (&LocTab)[40][30], int& DefMaxX, int& DefMaxY,
                      platform::Log* log);

// The preview builder's variant (QuickShowProc): first table only, DefMaxY is
// the number of rows read + 2, every text row reaches the grid.
void ParsePreviewLayout(int rel, int (&LocTab)[30][30], int& DefMaxX, int& DefMaxY);

// The paged level-select screen's variant (LevelSC_Script): first table only,
// DefMaxY 9, so only text rows 1 to 8 reach the grid.
void ParsePagedLayout(int rel, int (&LocTab)[30][20], int& DefMaxX, int& DefMaxY);

// The same three variants on any layout string, for tools and tests.
void ParseBoardText(std::string_view layout, int (&LocTab)[40][30], int& DefMaxX, int& DefMaxY,
                    platform::Log* log);
void ParsePreviewText(std::string_view layout, int (&LocTab)[30][30], int& DefMaxX, int& DefMaxY);
void ParsePagedText(std::string_view layout, int (&LocTab)[30][20], int& DefMaxX, int& DefMaxY);

}  // namespace levels
