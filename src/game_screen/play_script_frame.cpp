// The per-frame routine: the result written, result detection, the pending
// button action and the steps of RunStep.
#include "game_screen/play_script.h"
#include "platform/engine.h"
#include "shell/start_script.h"

void PlayScript::Update() {
    TakeUpResult();
    // The board's result is taken up once detection is armed (third frame).
    if (GameOverType == 0 && StartRunFlag && (FinalFlag == 1 || FinalFlag == 2)) {
        GameOverType = FinalFlag;
        RunStep = FinalFlag == 1 ? kStepLost : kStepWon;
        return;
    }
    const float dt = engine().deltaTime();
    if (CheckRayTime > 0.0f) CheckRayTime -= dt;
    RunMenuFunction();
    if (GameOverType == 0) KeepGameInProgress();
    if (StepCount >= 0.0f) StepCount -= dt;
    RunStepMachine();
}

void PlayScript::RunMenuFunction() {
    switch (SelMenuFunction) {
        case kMenuReload:
            SelMenuFunction = kMenuNone;
            if (SelSetting) WriteSetting();
            engine().LoadScene("MainGame");
            break;
        case kMenuLeave:
            // The game in progress stays in the store, to be continued.
            KeepGameOnLeaving();
            StartScript::InterstitialShowFlag = true;
            SelMenuFunction = kMenuNone;
            if (SelSetting) WriteSetting();
            engine().LoadScene(LeaveScene());
            break;
        default:
            break;
    }
}

void PlayScript::RunStepMachine() {
    switch (RunStep) {
        case kStepStart:
            ShowLevelBestWins();
            RunStep = 1006;
            break;
        case 1006:
            RunStep = 1007;
            break;
        case 1007:
            StartRunFlag = true;
            StepCount = -1.0f;
            RunStep = kStepPlaying;
            break;
        case kStepPlaying:  // left only by result detection
            break;

        case kStepLost:
            StepCount = 1.0f;
            LogLine("Game Over");
            RunStep = 10001;
            break;
        case 10001:
            if (StepCount > 0.0f) break;
            ShowGuiGameOver();
            LogLine("Game Over");
            RunStep = 10002;
            break;
        case 10002:
            break;

        case kStepWon:
            StepCount = 1.0f;
            LogLine("Game Final");
            RunStep = 11001;
            break;
        case 11001:
            if (StepCount > 0.0f) break;
            StepCount = 1.0f;
            // Written when the board decided it; shown now, with the dialog.
            ShowRecord();
            CreateExpFinal();
            ShowGuiGameFinal();
            LogLine("Finish");
            RunStep = 11002;
            break;
        case 11002:
            break;

        default:
            break;
    }
}
