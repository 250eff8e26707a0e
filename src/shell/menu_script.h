#pragma once
// The main menu. For now only the selection statics the screens share; the
// menu itself is completed with the shell.
#include "platform/component.h"

class MenuScript : public platform::Component {
public:
    static int SelLevel;        // the level to play, 0-based
    static int SelPage;         // the level-select page
    static int SelPageMax;      // the level-select page count
    static int MaxDefLevel[1];  // the number of built-in levels: 180
};
