#include "levels/level_layouts.h"

#include "levels/card_def_tables.h"
#include "levels/level_count.h"

namespace levels {
namespace {

template <int N>
const char* Entry(const char* const (&table)[N], int index) {
    if (index < 0 || index >= N) return kEmptyLayout;
    return table[index];
}

}  // namespace

const char* BoardLayout(int rel) {
    if (rel < 50) return Entry(CardDefTable0::TabDef0, rel);
    if (rel < 100) return Entry(CardDefTable1::TabDef0, rel - 50);
    if (rel < 150) return Entry(CardDefTable2::TabDef0, rel - 100);
    return Entry(CardDefTable3::TabDef0, rel - 150);
}

const char* FirstTableLayout(int rel) {
    return Entry(CardDefTable0::TabDef0, rel);
}

std::string_view LevelLayout(int level) {
    if (level < 0 || level >= kMaxDefLevel) return kEmptyLayout;
    return BoardLayout(level);
}

}  // namespace levels
