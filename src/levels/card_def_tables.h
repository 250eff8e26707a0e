#pragma once
// The built-in layouts, 50 levels per table; the last three tables end with
// empty layouts ("z") that no level number reaches. The contents are written
// by tools/levels/generate_levels.

struct CardDefTable0 {
    static const char* const TabDef0[50];
};

struct CardDefTable1 {
    static const char* const TabDef0[53];
};

struct CardDefTable2 {
    static const char* const TabDef0[53];
};

struct CardDefTable3 {
    static const char* const TabDef0[33];
};
