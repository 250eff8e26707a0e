/*
 * Gives tests read and write access to a board's state through a class made up of references, each
 * named after the field it is bound to. The Probe overloads take a board by reference or pointer,
 * const or not, and all end in the one constructor that binds the references. A probe owns nothing
 * and copies no field, so it must not be used after its board is destroyed.
 */
#pragma once
// The board's fields as the tests read and set them: Probe(board).RunStep.
// MakeCubeProbe is the one friend of MakeCube outside the board; each of its
// members refers to the board's own field, so a probe sees every change the
// board makes after it was taken. What the rest of the game may ask of the
// board is MakeCube's public face; only the tests look behind it.
#include "board/make_cube.h"
#include "platform/math.h"
#include "platform/object_ref.h"

// Copying a probe gives a second view of the same board. Because its members are references it
// cannot be assigned, so a probe cannot be turned to another board; take a new one instead.
class MakeCubeProbe {
  public:
    // A reference member has to be bound here, so exposing another field takes both a declaration
    // below and an entry in this list, in the same order. The types must match the board's
    // exactly: an int& does not bind to a float field, so a changed type stops the build.
    explicit MakeCubeProbe(MakeCube& b)
        : MaxCardStyle(b.MaxCardStyle),
          TabDefInitr(b.TabDefInitr),
          childCubeCardobj(b.childCubeCardobj),
          childCubeCardValue(b.childCubeCardValue),
          childCubeCardStatus(b.childCubeCardStatus),
          childCubeCardStack(b.childCubeCardStack),
          childCubeCardStack1(b.childCubeCardStack1),
          childCubeCardLoc(b.childCubeCardLoc),
          childCubeCardNewPos(b.childCubeCardNewPos),
          childCubeCardNewRot(b.childCubeCardNewRot),
          childCubeCardRotFlag(b.childCubeCardRotFlag),
          childCubeCardDelayTime(b.childCubeCardDelayTime),
          childCubeCardMoveTime(b.childCubeCardMoveTime),
          childCubeCardDelayTimeY(b.childCubeCardDelayTimeY),
          childCubeCardMoveTimeY(b.childCubeCardMoveTimeY),
          childCubeCardFlipTime(b.childCubeCardFlipTime),
          LocTab(b.LocTab),
          DefMaxX(b.DefMaxX),
          DefMaxY(b.DefMaxY),
          MasterStepX(b.MasterStepX),
          MasterStepY(b.MasterStepY),
          MasterScale(b.MasterScale),
          ScrLocOffsetY(b.ScrLocOffsetY),
          childCubeCardBackShiftValue(b.childCubeCardBackShiftValue),
          CardBackOrgLocX(b.CardBackOrgLocX),
          CardBackOrgLocY(b.CardBackOrgLocY),
          CardOpenOrgLocX(b.CardOpenOrgLocX),
          CardOpenOrgLocY(b.CardOpenOrgLocY),
          CardDefOrgRotate(b.CardDefOrgRotate),
          CardDefBackRotate(b.CardDefBackRotate),
          RateWH(b.RateWH),
          SelLevel0(b.SelLevel0),
          UnderBackCount(b.UnderBackCount),
          UnderOpenCount(b.UnderOpenCount),
          MatchHintVal(b.MatchHintVal),
          StartRunFlag(b.StartRunFlag),
          StartRunWaitTime(b.StartRunWaitTime),
          FinalFlag(b.FinalFlag),
          RunStep(b.RunStep),
          childCubeHint(b.childCubeHint),
          LastOpenCardValue(b.LastOpenCardValue),
          LastOpenCardFlag(b.LastOpenCardFlag),
          LastOpenCardIndex(b.LastOpenCardIndex),
          ReturnToBackIndex(b.ReturnToBackIndex),
          MatchHintLocX(b.MatchHintLocX),
          MatchHintLocY(b.MatchHintLocY),
          CheckNotPairOpenCount(b.CheckNotPairOpenCount),
          CheckNotPairOpenMax(b.CheckNotPairOpenMax),
          CardSeledRepeatCount(b.CardSeledRepeatCount),
          CardSeledRepeatTime(b.CardSeledRepeatTime),
          BusyTime(b.BusyTime),
          ResortBackCardTime(b.ResortBackCardTime),
          TouchLocXR(b.TouchLocXR),
          TouchLocYR(b.TouchLocYR),
          RunTime(b.RunTime),
          ShowHintWaitTime(b.ShowHintWaitTime),
          ShowHintOnTime(b.ShowHintOnTime),
          ShowHintFlashTime(b.ShowHintFlashTime),
          ShowHintTogger(b.ShowHintTogger),
          SpecObjectObj(b.SpecObjectObj),
          SpecObjectTime(b.SpecObjectTime),
          SpecObjectSpeed(b.SpecObjectSpeed),
          SpecObjectExist(b.SpecObjectExist),
          SpecObjectNewPos(b.SpecObjectNewPos),
          SelParticleObject(b.SelParticleObject),
          ExpFinalParticle(b.ExpFinalParticle),
          PlayTime(b.PlayTime),
          SavePending(b.SavePending) {}

    int& MaxCardStyle;
    // The parentheses make this a reference to an array; without them it would declare an array of
    // references, which C++ forbids. The bound is part of the type, so range-for and std::size
    // work on it, and a different size in MakeCube would not compile.
    int (&TabDefInitr)[90];
    // Taking the bound from MakeCube lets this and the other per-slot arrays follow a change of
    // kCardSlots without an edit here.
    platform::ObjectRef (&childCubeCardobj)[MakeCube::kCardSlots];
    int (&childCubeCardValue)[MakeCube::kCardSlots];
    int (&childCubeCardStatus)[MakeCube::kCardSlots];
    int (&childCubeCardStack)[MakeCube::kCardSlots];
    int (&childCubeCardStack1)[MakeCube::kCardSlots];
    int (&childCubeCardLoc)[MakeCube::kCardSlots][2];
    platform::Vec3 (&childCubeCardNewPos)[MakeCube::kCardSlots];
    platform::Vec3 (&childCubeCardNewRot)[MakeCube::kCardSlots];
    bool (&childCubeCardRotFlag)[MakeCube::kCardSlots];
    float (&childCubeCardDelayTime)[MakeCube::kCardSlots];
    float (&childCubeCardMoveTime)[MakeCube::kCardSlots];
    float (&childCubeCardDelayTimeY)[MakeCube::kCardSlots];
    float (&childCubeCardMoveTimeY)[MakeCube::kCardSlots];
    float (&childCubeCardFlipTime)[MakeCube::kCardSlots];
    // Same 40 by 30 shape as the grid the board parser fills, indexed by column first and then by
    // row.
    int (&LocTab)[40][30];
    int& DefMaxX;
    int& DefMaxY;
    float& MasterStepX;
    float& MasterStepY;
    float& MasterScale;
    float& ScrLocOffsetY;
    float& childCubeCardBackShiftValue;
    // An int, while CardBackOrgLocY is a float, so a fraction assigned here is cut off: 1.5 is
    // stored as 1.
    int& CardBackOrgLocX;
    float& CardBackOrgLocY;
    int& CardOpenOrgLocX;
    float& CardOpenOrgLocY;
    platform::Vec3& CardDefOrgRotate;
    platform::Vec3& CardDefBackRotate;
    float& RateWH;
    int& SelLevel0;
    int& UnderBackCount;
    int& UnderOpenCount;
    int& MatchHintVal;
    bool& StartRunFlag;
    float& StartRunWaitTime;
    // An int, unlike the bool StartRunFlag, so it can hold more than two values: 2 passes a truth
    // test but does not equal true.
    int& FinalFlag;
    int& RunStep;
    // Assigning to this replaces the reference the board itself holds, not a copy of it.
    platform::ObjectRef& childCubeHint;
    int& LastOpenCardValue;
    bool& LastOpenCardFlag;
    int& LastOpenCardIndex;
    int& ReturnToBackIndex;
    int& MatchHintLocX;
    int& MatchHintLocY;
    int& CheckNotPairOpenCount;
    int& CheckNotPairOpenMax;
    int& CardSeledRepeatCount;
    float& CardSeledRepeatTime;
    float& BusyTime;
    float& ResortBackCardTime;
    int& TouchLocXR;
    int& TouchLocYR;
    float& RunTime;
    float& ShowHintWaitTime;
    float& ShowHintOnTime;
    float& ShowHintFlashTime;
    bool& ShowHintTogger;
    platform::ObjectRef (&SpecObjectObj)[MakeCube::kSpecSlots];
    float (&SpecObjectTime)[MakeCube::kSpecSlots];
    float (&SpecObjectSpeed)[MakeCube::kSpecSlots];
    bool (&SpecObjectExist)[MakeCube::kSpecSlots];
    platform::Vec3 (&SpecObjectNewPos)[MakeCube::kSpecSlots];
    platform::ObjectRef& SelParticleObject;
    platform::ObjectRef& ExpFinalParticle;
    float& PlayTime;
    bool& SavePending;
};

// The probe is a temporary, but the field reached through it is the board's own, so a reference
// kept from Probe(board).RunStep stays valid as long as the board does.
inline MakeCubeProbe Probe(MakeCube& board) {
    return MakeCubeProbe(board);
}
// The pointer is dereferenced at once, so it must not be null.
inline MakeCubeProbe Probe(MakeCube* board) {
    return MakeCubeProbe(*board);
}
// A test reads a board it was handed as const the same way.
inline MakeCubeProbe Probe(const MakeCube& board) {
    // The cast lets writes compile too, but writing is undefined behaviour if the board object was
    // itself declared const, so use this overload for reading.
    return MakeCubeProbe(const_cast<MakeCube&>(board));
}
inline MakeCubeProbe Probe(const MakeCube* board) {
    // Chosen when the test holds a pointer to const; it must not be null, and the limit on writing
    // is the same.
    return MakeCubeProbe(const_cast<MakeCube&>(*board));
}
