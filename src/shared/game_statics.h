#pragma once
// The statics that pass state between the board and the screens for the whole
// run, by design. The screens' controllers derive from these, so the game
// names them as PlayScript::Scores or MenuScript::SelLevel; the board includes
// only this header, not the screens.
//
// A new Engine resets them all, so every engine starts like a fresh run.

// What the board and the game screen share about the game being played.
struct GameStatics {
    static int Scores;     // score of the current game, reset and changed by the board
    static int FinalFlag;  // the board's result: 0 none, 1 lost, 2 won
    // The result from the moment the board decides it (the last card played,
    // or the loss found): 0 none, 1 lost, 2 won. FinalFlag follows it after
    // the board's pause; whatever must not be lost is written on this one.
    static int DecidedFlag;
    static bool SelSound;  // sound on
};

// What the menu, the level-select screens and the game screen share about the
// level being chosen.
struct SelectionStatics {
    static int SelLevel;        // the level to play, 0-based
    static int SelPage;         // the level-select page
    static int SelPageMax;      // the level-select page count
    static int MaxDefLevel[1];  // the number of built-in levels: 180
};
