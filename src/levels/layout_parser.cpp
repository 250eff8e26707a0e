#include "levels/layout_parser.h"

#include <algorithm>
#include <string>

#include "levels/level_layouts.h"
#include "platform/log.h"

namespace levels {
namespace {

constexpr int kMaxCharactersRead = 5000;
// The flip copies scratch columns 0 to 29 into the location grid.
constexpr int kFlipColumns = 30;

constexpr int kBoardDefMaxY = 13;
constexpr int kPagedDefMaxY = 9;

}  // namespace

void ParseLayout(const LayoutParseParams& params, int& DefMaxX, int& DefMaxY) {
    const int scratchColumns = std::clamp(params.scratchColumns, 1, kMaxScratchColumns);
    const int scratchRows = std::clamp(params.scratchRows, 1, kMaxScratchRows);
    const bool haveGrid = params.locTab != nullptr;
    const int locColumns = haveGrid ? std::max(params.locColumns, 0) : 0;
    const int locRows = haveGrid ? std::max(params.locRows, 0) : 0;

    int scratch[kMaxScratchColumns][kMaxScratchRows] = {};
    int c = 1;
    int r = 1;
    int w = 0;
    const std::string_view text =
        params.layout.substr(0, std::min<size_t>(params.layout.size(), kMaxCharactersRead));
    for (const char ch : text) {
        if (ch == 'z') break;
        if (ch == '-') {
            w = std::max(w, c - 1);
            ++r;
            c = 1;
            continue;
        }
        if (ch >= '0' && ch <= '9' && c < scratchColumns && r < scratchRows) {
            scratch[c][r] = ch;
        }
        ++c;
    }

    const int copyColumns = std::min({kFlipColumns, scratchColumns, locColumns});
    DefMaxX = std::min(w + 1, std::max(copyColumns, 1));
    const int wantedDefMaxY =
        params.defMaxYRule == DefMaxYRule::kFixed ? params.fixedDefMaxY : r + 1;
    DefMaxY = std::clamp(wantedDefMaxY, 0, std::min(scratchRows, locRows));

    for (int j = 0; j < DefMaxY; ++j) {
        for (int k = 0; k < copyColumns; ++k) {
            params.locTab[k * locRows + (DefMaxY - 1 - j)] = scratch[k][j];
        }
    }

    if (params.log != nullptr) {
        params.log->Line(" Max " + std::to_string(DefMaxX) + " " + std::to_string(DefMaxY));
    }
}

void ParseBoardText(std::string_view layout, int (&LocTab)[40][30], int& DefMaxX, int& DefMaxY,
                    platform::Log* log) {
    LayoutParseParams params;
    params.layout = layout;
    params.scratchColumns = 30;
    params.scratchRows = 30;
    params.defMaxYRule = DefMaxYRule::kFixed;
    params.fixedDefMaxY = kBoardDefMaxY;
    params.locTab = &LocTab[0][0];
    params.locColumns = 40;
    params.locRows = 30;
    params.log = log;
    ParseLayout(params, DefMaxX, DefMaxY);
}

void ParsePreviewText(std::string_view layout, int (&LocTab)[30][30], int& DefMaxX, int& DefMaxY) {
    LayoutParseParams params;
    params.layout = layout;
    params.scratchColumns = 30;
    params.scratchRows = 30;
    params.defMaxYRule = DefMaxYRule::kRowsReadPlus1;
    params.locTab = &LocTab[0][0];
    params.locColumns = 30;
    params.locRows = 30;
    ParseLayout(params, DefMaxX, DefMaxY);
}

void ParsePagedText(std::string_view layout, int (&LocTab)[30][20], int& DefMaxX, int& DefMaxY) {
    LayoutParseParams params;
    params.layout = layout;
    params.scratchColumns = 32;
    params.scratchRows = 30;
    params.defMaxYRule = DefMaxYRule::kFixed;
    params.fixedDefMaxY = kPagedDefMaxY;
    params.locTab = &LocTab[0][0];
    params.locColumns = 30;
    params.locRows = 20;
    ParseLayout(params, DefMaxX, DefMaxY);
}

void ParseBoardLayout(int rel, int (&LocTab)[40][30], int& DefMaxX, int& DefMaxY,
                      platform::Log* log) {
    ParseBoardText(BoardLayout(rel), LocTab, DefMaxX, DefMaxY, log);
}

void ParsePreviewLayout(int rel, int (&LocTab)[30][30], int& DefMaxX, int& DefMaxY) {
    ParsePreviewText(FirstTableLayout(rel), LocTab, DefMaxX, DefMaxY);
}

void ParsePagedLayout(int rel, int (&LocTab)[30][20], int& DefMaxX, int& DefMaxY) {
    ParsePagedText(FirstTableLayout(rel), LocTab, DefMaxX, DefMaxY);
}

}  // namespace levels
