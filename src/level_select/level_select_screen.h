#pragma once
// What the level-select screens share: the page shown and the number of pages,
// the short wait before the first page is drawn, the screen's steps, the page
// and home buttons, the back key and the turning table behind the cells.
//
// RunStep (one per screen, kept for the whole run): 1000 start, 1001 waiting
// 0.1 s before the first drawing, 1002 idle; 4000 / 5000 a page turned (left,
// or right on a screen whose right button stops at the last page), drawn anew
// the next frame, then 4001 / 5001; 9900 home, then 9999 leaving for "Menu".
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"

class CameraRig;

class LevelSelectScreen : public platform::Component {
  public:
    void Awake() override;  // no level chosen yet
    void Update() override;

    // Bound to the scene's controls.
    virtual void OnButtonLeft();   // the page before; from the first, the last
    virtual void OnButtonRight();  // the page after (see wrapsRight)
    virtual void OnButtonHome();   // back to the menu

    int LCamPosMax;       // cells per page
    int SelPage = 0;      // the page shown
    float StepCount = 0;  // seconds, the start-up wait
    // The background camera rig's object, set by the scene.
    platform::ObjectRef rig;
    platform::ObjectRef MenuDialogObject;  // "MenuDialog", found at start

  protected:
    // runStep: the screen's own RunStep. wrapsRight: the right button turns
    // from the last page to the first (4000); else it stays on the last (5000).
    LevelSelectScreen(int& runStep, int cellsPerPage, bool wrapsRight);

    // The start steps every screen ends its Start() with: the number of pages
    // for `levels` levels, the wait before the first drawing, state 1000 and
    // the table's tilt.
    void BeginSteps(int levels);
    CameraRig* Rig() const;  // nullptr once the rig is gone
    // Finds "MenuDialog" (set at z -10) and its cells "MenuDialog/Canvas/" +
    // prefix + i for i below count, into cells; each cell's child count goes
    // into childCounts and its children, in order, to TakeChild until it
    // answers false.
    void FindCells(const std::string& prefix, int count, platform::ObjectRef* cells,
                   int* childCounts);
    virtual bool TakeChild(int cell, platform::SceneObject* child) {
        (void)cell;
        (void)child;
        return true;
    }

    // State 1000, before the wait.
    virtual void OnFirstStep() {}
    // The page's cells: the first drawing and each page turned.
    virtual void DrawPage(int page) = 0;
    virtual void RedrawPage(int page) { DrawPage(page); }
    // The back key, after the frame's step.
    virtual void OnBackKey();

  private:
    int& runStep_;
    bool wrapsRight_;
};
