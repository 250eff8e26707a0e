#include "level_repeats.h"

#include <algorithm>
#include <map>
#include <utility>

#include "levels/layout_rules.h"

namespace levels_gen {
namespace {

using levels::kLayoutCells;
using levels::kLayoutRows;

constexpr int kMaxCards = kLayoutRows * kLayoutCells;

// The four ways a layout can lie on the grid: as written, mirrored left to
// right, upside down, and both (turned half round).
struct Flip {
    bool leftRight, upsideDown;
    const char* name;
};
constexpr Flip kFlips[] = {
    {false, false, "as written"},
    {true, false, "mirrored"},
    {false, true, "upside down"},
    {true, true, "turned round"},
};

char Cell(std::string_view text, int row, int col, const Flip& flip) {
    const int r = flip.upsideDown ? kLayoutRows - 1 - row : row;
    const int c = flip.leftRight ? kLayoutCells - 1 - col : col;
    return text[r * (kLayoutCells + 1) + c];
}

// Cells where the two play differently, with `b` turned by `flip`: a card in
// one and not the other, or a card on another layer that lies on a
// neighbour it lay under, or the other way round (a neighbour that only one
// of them has is that neighbour's difference). A layer digit changed where
// no covering changes plays the same and does not count.
int Apart(std::string_view a, std::string_view b, const Flip& flip) {
    const Flip straight{false, false, ""};
    int n = 0;
    for (int r = 0; r < kLayoutRows; ++r) {
        for (int c = 0; c < kLayoutCells; ++c) {
            const char ca = Cell(a, r, c, straight);
            const char cb = Cell(b, r, c, flip);
            if (ca == cb) continue;
            bool differs = ca == '.' || cb == '.';
            for (int dr : {-1, 1}) {
                for (int dc : {-1, 1}) {
                    if (differs || r + dr < 0 || r + dr >= kLayoutRows || c + dc < 0 ||
                        c + dc >= kLayoutCells) {
                        continue;
                    }
                    const char na = Cell(a, r + dr, c + dc, straight);
                    const char nb = Cell(b, r + dr, c + dc, flip);
                    if (na != '.' && nb != '.') differs = (na < ca) != (nb < cb);
                }
            }
            n += differs;
        }
    }
    return n;
}

bool Equal(std::string_view a, std::string_view b, const Flip& flip) {
    const Flip straight{false, false, ""};
    for (int r = 0; r < kLayoutRows; ++r)
        for (int c = 0; c < kLayoutCells; ++c)
            if (Cell(a, r, c, straight) != Cell(b, r, c, flip)) return false;
    return true;
}

// The covering of a layout as a directed graph: one node per card, an edge
// from each card to every diagonal neighbour it lies on.
struct Covering {
    int cards = 0;
    int edges = 0;
    std::vector<std::vector<int>> over;   // the cards each card lies on
    std::vector<std::vector<int>> under;  // the cards lying on each card
};

Covering ReadCovering(std::string_view text) {
    Covering g;
    int id[kLayoutRows][kLayoutCells];
    const Flip straight{false, false, ""};
    for (int r = 0; r < kLayoutRows; ++r) {
        for (int c = 0; c < kLayoutCells; ++c) {
            id[r][c] = Cell(text, r, c, straight) == '.' ? -1 : g.cards++;
        }
    }
    g.over.resize(g.cards);
    g.under.resize(g.cards);
    for (int r = 0; r + 1 < kLayoutRows; ++r) {
        for (int c = 0; c < kLayoutCells; ++c) {
            if (id[r][c] < 0) continue;
            for (int dc : {-1, 1}) {
                if (c + dc < 0 || c + dc >= kLayoutCells || id[r + 1][c + dc] < 0) continue;
                int top = id[r][c];
                int below = id[r + 1][c + dc];
                if (Cell(text, r + 1, c + dc, straight) < Cell(text, r, c, straight)) {
                    std::swap(top, below);
                }
                g.over[top].push_back(below);
                g.under[below].push_back(top);
                ++g.edges;
            }
        }
    }
    return g;
}

using Colours = std::vector<int>;

// Colour refinement of two graphs side by side, with one dictionary so that
// equal colours mean the same thing in both: a card's next colour is its
// colour with the colours of the cards above and below it. Stops when no
// class splits any further.
void Refine(const Covering& ga, Colours& ca, const Covering& gb, Colours& cb) {
    int classes = -1;
    for (;;) {
        std::map<std::vector<int>, int> names;
        auto signature = [](const Covering& g, const Colours& c, int v) {
            std::vector<int> s{c[v], -1};
            std::vector<int> up, down;
            for (int u : g.under[v]) up.push_back(c[u]);
            for (int w : g.over[v]) down.push_back(c[w]);
            std::sort(up.begin(), up.end());
            std::sort(down.begin(), down.end());
            s.insert(s.end(), up.begin(), up.end());
            s.push_back(-1);
            s.insert(s.end(), down.begin(), down.end());
            return s;
        };
        std::vector<std::vector<int>> sa(ca.size()), sb(cb.size());
        for (size_t v = 0; v < ca.size(); ++v) {
            sa[v] = signature(ga, ca, static_cast<int>(v));
            names.emplace(sa[v], 0);
        }
        for (size_t v = 0; v < cb.size(); ++v) {
            sb[v] = signature(gb, cb, static_cast<int>(v));
            names.emplace(sb[v], 0);
        }
        int next = 0;
        for (auto& entry : names) entry.second = next++;
        for (size_t v = 0; v < ca.size(); ++v) ca[v] = names[sa[v]];
        for (size_t v = 0; v < cb.size(); ++v) cb[v] = names[sb[v]];
        if (next == classes) return;
        classes = next;
    }
}

bool SameCounts(const Colours& ca, const Colours& cb) {
    Colours sa = ca, sb = cb;
    std::sort(sa.begin(), sa.end());
    std::sort(sb.begin(), sb.end());
    return sa == sb;
}

// Individualisation and refinement: exact, and quick on graphs as small and
// sparse as a layout's covering.
bool Isomorphic(const Covering& ga, Colours ca, const Covering& gb, Colours cb) {
    Refine(ga, ca, gb, cb);
    if (!SameCounts(ca, cb)) return false;
    // The smallest class of more than one card, if any.
    std::map<int, int> size;
    for (int c : ca) ++size[c];
    int pick = -1;
    for (const auto& [colour, n] : size) {
        if (n > 1 && (pick < 0 || n < size[pick])) pick = colour;
    }
    if (pick < 0) {
        // Every card has a colour of its own: the colours are the mapping.
        std::vector<int> toB(ca.size());
        std::map<int, int> cardOfColour;
        for (size_t v = 0; v < cb.size(); ++v) cardOfColour[cb[v]] = static_cast<int>(v);
        for (size_t v = 0; v < ca.size(); ++v) toB[v] = cardOfColour[ca[v]];
        for (size_t v = 0; v < ca.size(); ++v) {
            std::vector<int> mapped;
            for (int w : ga.over[v]) mapped.push_back(toB[w]);
            std::vector<int> want = gb.over[toB[v]];
            std::sort(mapped.begin(), mapped.end());
            std::sort(want.begin(), want.end());
            if (mapped != want) return false;
        }
        return true;
    }
    const int u = static_cast<int>(std::find(ca.begin(), ca.end(), pick) - ca.begin());
    const int fresh = static_cast<int>(ca.size() + cb.size());
    for (size_t v = 0; v < cb.size(); ++v) {
        if (cb[v] != pick) continue;
        Colours na = ca, nb = cb;
        na[u] = fresh;
        nb[v] = fresh;
        if (Isomorphic(ga, na, gb, nb)) return true;
    }
    return false;
}

// Degrees in and out, sorted: equal for any two isomorphic coverings.
std::vector<std::pair<int, int>> Degrees(const Covering& g) {
    std::vector<std::pair<int, int>> d;
    for (int v = 0; v < g.cards; ++v) {
        d.push_back({static_cast<int>(g.under[v].size()), static_cast<int>(g.over[v].size())});
    }
    std::sort(d.begin(), d.end());
    return d;
}

}  // namespace

int CellsApart(std::string_view a, std::string_view b) {
    int best = kMaxCards;
    for (const Flip& flip : kFlips) best = std::min(best, Apart(a, b, flip));
    return best;
}

bool SameGame(std::string_view a, std::string_view b) {
    const Covering ga = ReadCovering(a);
    const Covering gb = ReadCovering(b);
    if (ga.cards != gb.cards || ga.edges != gb.edges || Degrees(ga) != Degrees(gb)) return false;
    return Isomorphic(ga, Colours(ga.cards, 0), gb, Colours(gb.cards, 0));
}

std::string RepeatBetween(std::string_view a, std::string_view b) {
    if (a.size() != static_cast<size_t>(levels::kLayoutLength) || b.size() != a.size()) return "";
    for (const Flip& flip : kFlips) {
        if (!Equal(a, b, flip)) continue;
        return flip.leftRight || flip.upsideDown ? std::string("equal once ") + flip.name : "equal";
    }
    if (SameGame(a, b)) return "same game";
    const int apart = CellsApart(a, b);
    if (apart < kMinCellsApart) return std::to_string(apart) + " cells apart";
    return "";
}

std::vector<std::string> FindRepeats(const std::vector<std::string>& layouts) {
    std::vector<std::string> found;
    for (size_t i = 0; i < layouts.size(); ++i) {
        for (size_t j = i + 1; j < layouts.size(); ++j) {
            const std::string why = RepeatBetween(layouts[i], layouts[j]);
            if (!why.empty()) {
                found.push_back("levels " + std::to_string(i) + " and " + std::to_string(j) + ": " +
                                why);
            }
        }
    }
    return found;
}

}  // namespace levels_gen
