#include "scenes/pictures.h"

namespace scenes::pictures {

void RegisterPictures(platform::Engine& engine) {
    const platform::Picture all[] = {
        {kTitleEn, 1024, 320},    {kTitleZh, 1024, 320},   {kHelp, 1000, 1720},
        {kHelpWide, 2000, 900},   {kButton, 512, 160},     {kButtonRound, 192, 192},
        {kPanel, 512, 512},       {kSplash, 512, 512},     {kCellOpen, 240, 300},
        {kCellCurrent, 240, 300}, {kCellLocked, 240, 300}, {kPadlock, 128, 128},
        {kArrowLeft, 192, 192},   {kArrowRight, 192, 192}, {kHome, 192, 192},
        {kSoundOn, 192, 192},     {kSoundOff, 192, 192},   {kExit, 192, 192},
        {kRandom, 192, 192},      {kRefused, 144, 200},    {kHint, 192, 192},
    };
    for (const platform::Picture& p : all) engine.RegisterPicture(p);
}

}  // namespace scenes::pictures
