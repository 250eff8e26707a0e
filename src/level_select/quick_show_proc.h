#pragma once
// The preview builder: draws a miniature of one level's layout (first layout
// table, levels 0 to 49) under its card holder "MjMastObj" + Sid, one small
// card per layout card, uncovered cards face up, and labels it "Level:" + the
// level number in the GUI pass. It sits on a preview camera, whose own object
// it moves 200 units above its anchor `target`.
//
// Messages: "CreateLevel" (int level, negative = no level: only the label goes)
// and "RemoveCube" (int, not read: removes the cards, keeps the label).
//
// The faces come from the builder's own deck, shuffled once when it starts
// (200 swaps from the device's random numbers); they say nothing about the
// deal the board will make.
#include <string>

#include "platform/component.h"
#include "platform/gui.h"
#include "platform/object_ref.h"
#include "shared/deck.h"

class QuickShowProc : public platform::Component {
  public:
    static constexpr const int (&TabDefInitPk)[53] =
        deck::kOrder;                           // the 52 card codes in deck order, then 0
    static const char* const TabDefNamePk[52];  // small card template of each code, suits c d h s

    void Start() override;
    void OnGUI() override;
    bool OnMessage(const std::string& name, const platform::MessageArg& arg) override;

    void CreateLevel(int val);
    void RemoveCube(int val);
    void CopyLevelBuffer0(int ret, int rel);
    void CreateCard(int rel);
    bool CheckOneIsUp(int rex, int rey) const;

    // --- set by the scene
    platform::ObjectRef target;  // the preview anchor
    platform::GuiSkin skin;      // skin of the level label

    // --- state
    static constexpr int kCardSlots = 60;
    int Sid = 0;                    // the digit after the first letter of the object's name
    platform::ObjectRef MjMastObj;  // holder of the preview cards
    platform::ObjectRef childCubeCardobj[kCardSlots];  // the cards, in creation order
    int LocTab[30][30] = {};  // [column][row], layer digit codes 48-57 or 0
    int DefMaxX = 8;
    int DefMaxY = 8;
    float MasterStepX = 0.3f;    // world units per two columns (40 once started)
    float MasterStepY = 0.4f;    // world units per two rows (57.5 once started)
    float MasterScale = 1.25f;   // card scale in x and y (1 once started)
    float ScrLocOffsetY = 0.5f;  // shift along z in units of MasterStepY
    int MaxCardStyle = 52;
    int TabDefInitr[90] = {};                           // the builder's shuffled deck, entries 0-51
    float CardDefOrgRotate[3] = {90.0f, 0.0f, 180.0f};  // face up
    float CardDefBackRotate[3] = {270.0f, 0.0f, 180.0f};  // face down
    int Level1 = 0;          // level number + 1 on the label; -1 no level; 0 none yet
    float DevScale = 1.0f;   // screen width / 720
    float DevVScale = 1.0f;  // screen height / 1280
    platform::GuiStyle smallFont;
    float screenPos[3] = {};      // the anchor on the screen, pixels from the bottom-left
    float GuiLabelStartX = 0.0f;  // label's top-left corner, GUI pixels (y downwards)
    float GuiLabelStartY = 0.0f;
};
