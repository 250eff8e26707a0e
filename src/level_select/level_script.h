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
// RunStep: 1000 start, 1001 waiting 0.1 s before the first previews, 1002
// idle; 4000 / 5000 a page button (left / right), rebuilt the next frame, then
// 4001 / 5001; 9900 menu, then 9999 leaving.
#include "level_select/time_records.h"
#include "platform/component.h"

class CameraRig;

class LevelScript : public platform::Component {
  public:
    static int RunStep;
    static int MaxLevel[3];  // element 0: the levels offered (32)
    static float RecordTime[level_select::kTimeRecordSize];
    static int RecordCount[level_select::kTimeRecordSize];

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void CreateAllCube(int page);
    void RemoveAllCube();
    void Checkray();
    void CheckObjRay();
    void ReadRecord(int ret);
    // Nothing in the game calls it yet.
    void WriteRecord(int ret, int rel, float val);

    static constexpr int kPreviews = 4;
    int LCamPosMax = 4;                           // previews per page
    platform::SceneObject* LCamManager[10] = {};  // slots 0-3: the preview camera objects
    float LCamPosX[8] = {};                       // left edge of each preview's rectangle, pixels
    float LCamPosY[8] = {};                       // bottom edge, pixels
    float LCamPosWidth = 0.0f;  // size of the first preview's rectangle, used for all
    float LCamPosHeight = 0.0f;
    int SelPage = 0;
    platform::SceneObject* _camPlayer = nullptr;  // camera of the 3D buttons, set by the scene
    float _fDistance = 200.0f;                    // button ray length, world units
    float CheckRayTime = 0.0f;                    // seconds taps stay blocked after a ray hit
    float BusyTime = 0.0f;                        // seconds all taps are ignored
    float StepCount = 0.0f;                       // seconds, the start-up wait

    CameraRig* rig = nullptr;  // the background camera rig, set by the scene
};
