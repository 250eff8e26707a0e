#pragma once
// The camera-preview level-select screen: four preview cameras "L1 Camera" ..
// "L4 Camera", each with a preview builder (QuickShowProc), show the first 32
// levels four a page. Everything is done by its own touch handling in the GUI
// pass: a tap inside a preview's rectangle starts that level, and four 3D
// buttons hit by a ray from _camPlayer turn the page, start a random level or
// go back to the menu. No locks; the time records are loaded twice and not shown.
//
// Taps are ignored for the first 0.5 s (BusyTime); a ray that hits anything
// blocks taps for 0.2 s (CheckRayTime), lifted at once when the pointer comes
// up in the same frame. All four rectangles take the size of the first one.
//
// Its steps are LevelSelectScreen's, with a page right button (5000) that
// stops at the last page; a page turned removes the previews before it builds
// them anew.
#include "level_select/timed_screen.h"
#include "platform/object_ref.h"

class LevelScript : public TimedScreen<LevelScript> {
  public:
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void CreateAllCube(int page);
    void RemoveAllCube();
    void Checkray();
    void CheckObjRay();

    static constexpr int kPreviews = 4;
    platform::ObjectRef LCamManager[10];  // slots 0-3: the preview camera objects
    float LCamPosX[8] = {};               // left edge of each preview's rectangle, pixels
    float LCamPosY[8] = {};               // bottom edge, pixels
    float LCamPosWidth = 0.0f;            // size of the first preview's rectangle, used for all
    float LCamPosHeight = 0.0f;
    platform::ObjectRef _camPlayer;  // camera of the 3D buttons, set by the scene
    float _fDistance = 200.0f;       // button ray length, world units
    float CheckRayTime = 0.0f;       // seconds taps stay blocked after a ray hit
    float BusyTime = 0.0f;           // seconds all taps are ignored

  private:
    void DrawPage(int page) override { CreateAllCube(page); }
    void RedrawPage(int page) override;
};
