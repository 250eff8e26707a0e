#pragma once
// The board, MakeCube: deals a level, owns every card,
// applies the move rules and scoring, animates the cards and shows the hint,
// the combo pop-ups and the selection ring. It sits on the scene object
// "Scripts" and is driven by two named messages:
//   "MakeStart1"  (no argument)  deal the level MenuScript::SelLevel read at Start();
//   "SeledObject" (string)       a touched card's name, "FR:44:5:11" or "FB:9:0:0";
//   "RestoreGame" (no argument)  put back the saved game of that level, or
//                                deal afresh when there is none that checks out.
// It answers only through GameStatics::Scores, GameStatics::DecidedFlag (the
// result the moment it is decided) and GameStatics::FinalFlag (the result
// after the board's pause), and
// plays its clips only while GameStatics::SelSound.
//
// The source is split by concern:
//   make_cube_deck.cpp     tables, construction, Start, shuffle, faces, geometry, messages
//   make_cube_deal.cpp     MakeStart1, CreateCard, CreateHintCard
//   make_cube_rules.cpp    SeledObject and the rules behind it, the two re-layings
//   make_cube_motion.cpp   the per-frame routine, RunStep, the three card animations
//   make_cube_effects.cpp  hint, pop-ups, selection ring, final flare
//   make_cube_save.cpp     the game in progress kept in the store and restored
//
// Every field keeps the name the rest of the game knows it by and is the
// board's own: the game screen meets the board through the messages, the
// statics and "the board's face" below; the tests read and set the fields
// through MakeCubeProbe. Times are seconds, counted down by the frame time;
// positions are world units; orientations Euler angles in degrees.
#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "shared/deck.h"

namespace platform {
class Prefs;
class SceneObject;
}  // namespace platform

class MakeCube : public platform::Component {
    friend class MakeCubeProbe;  // the tests' view of the fields
    friend class TapFeedback;    // the board's own feedback on a touch

  public:
    // Card statuses (values of childCubeCardStatus).
    static constexpr int CardStatusNone = 0;
    static constexpr int CardStatusBack = 1;    // face down in the back pile
    static constexpr int CardStatusOpen = 2;    // on the open pile, face up
    static constexpr int CardStatusLayout = 3;  // in the layout (face up once uncovered)

    // RunStep states.
    static constexpr int kStepDealt = 1000;       // the deal is laid out
    static constexpr int kStepDealing = 1001;     // the cards fly to their places
    static constexpr int kStepOpening = 1002;     // waits for StartRunFlag, then uncovers
    static constexpr int kStepRunning = 1003;     // the game runs and takes touches
    static constexpr int kStepLost = 10000;       // the game is lost
    static constexpr int kStepLostPause = 10001;  // FinalFlag is set; the lost clip waits
    static constexpr int kStepLostOver = 10002;   // end state
    static constexpr int kStepWon = 11000;        // the last layout card was played
    static constexpr int kStepWonPause = 11001;   // waits before FinalFlag
    static constexpr int kStepWonClip = 11002;    // FinalFlag is set; the won clip waits
    static constexpr int kStepWonFlare = 11003;   // the clip plays
    static constexpr int kStepWonOver = 11004;    // end state

    static constexpr int kCardSlots = 60;  // capacity of the card table
    static constexpr int kSpecSlots = 50;  // capacity of the pop-up table

    MakeCube();

    // --- life cycle
    void Start() override;   // RateWH, SelLevel0
    void Update() override;  // the per-frame routine: motion and RunStep
    bool OnMessage(const std::string& name, const platform::MessageArg& arg) override;

    // ================================================================ the board's face
    // What the game screen asks of the board besides its messages.
    // The card of a slot while it is on the table, else nullptr.
    platform::SceneObject* CardObject(int slot) const;
    // A layout card that no card on a higher layer covers: the player may play it.
    bool SlotUncovered(int slot) const;
    // The layout card the hint points at, or -1 when it points at the back pile.
    int HintSlot() const;
    // The deal's opening is over and the board takes touches.
    bool TakesTouches() const { return StartRunFlag; }
    // The hint shows in the board's next frame instead of after the idle wait;
    // nothing before the board takes touches.
    void ShowHintNow();
    // Cards left in the back pile.
    int BackPileCount() const { return UnderBackCount; }
    // Back-pile turns in a row made while no card could be played.
    int FruitlessTurns() const { return CheckNotPairOpenCount; }
    // Seconds of play since the board opened for touches.
    float PlayedTime() const { return PlayTime; }
    // A touch changed the board since the game was last kept; the game
    // screen may drop that wish when it does not keep the game.
    bool HasUnkeptTouch() const { return SavePending; }
    void ForgetUnkeptTouch() { SavePending = false; }
    // Half a card's width (x) and length (y) on the table, world units.
    platform::Vec2 CardHalfSize() const { return {18.0f * MasterScale, 25.0f * MasterScale}; }

    // ================================================================ deck and geometry
    static constexpr const int (&TabDefInitPk)[53] =
        deck::kOrder;                                   // the 52 codes in deck order, then 0
    static const char* const TabDefMaterialsPoker[52];  // face names, index-aligned
  private:
    int MaxCardStyle = 52;
    int TabDefInitr[90] = {};  // the shuffled deck of the current deal

    // The card table, indexed by card slot (a deal fills 0 to 51).
    platform::ObjectRef childCubeCardobj[kCardSlots];
    int childCubeCardValue[kCardSlots] = {};
    int childCubeCardStatus[kCardSlots] = {};
    int childCubeCardStack[kCardSlots] = {};
    int childCubeCardStack1[kCardSlots] = {};
    int childCubeCardLoc[kCardSlots][2] = {};  // [slot][0] column, [slot][1] row
    platform::Vec3 childCubeCardNewPos[kCardSlots] = {};
    platform::Vec3 childCubeCardNewRot[kCardSlots] = {};
    bool childCubeCardRotFlag[kCardSlots] = {};
    float childCubeCardDelayTime[kCardSlots] = {};
    float childCubeCardMoveTime[kCardSlots] = {};
    float childCubeCardDelayTimeY[kCardSlots] = {};
    float childCubeCardMoveTimeY[kCardSlots] = {};
    float childCubeCardFlipTime[kCardSlots] = {};

    // The location grid [column][row]: 48 + layer digit, or 0.
    int LocTab[40][30] = {};
    int DefMaxX = 0;
    int DefMaxY = 0;

    float MasterStepX = 40.0f;
    float MasterStepY = 57.5f;
    float MasterScale = 1.15f;
    float ScrLocOffsetY = 0.65f;
    float childCubeCardBackShiftValue = 4.0f;
    int CardBackOrgLocX = 1;
    float CardBackOrgLocY = -2.0f;
    int CardOpenOrgLocX = 11;
    float CardOpenOrgLocY = -2.0f;
    platform::Vec3 CardDefOrgRotate{90.0f, 0.0f, 180.0f};    // face up
    platform::Vec3 CardDefBackRotate{270.0f, 0.0f, 180.0f};  // face down
    float RateWH = 0.0f;  // screen width / height, measured in Start()
    int SelLevel0 = 0;    // the level the deal uses, SelectionStatics::SelLevel at Start()

  public:
    // The deck of the next deal, handed over by the game (the deal of the
    // day): while HandedDeckSet, SetLevel deals levels::ShuffledDeck(HandedDeckSeed)
    // and clears it. Otherwise it shuffles as ever, or, with winnable deals only,
    // redraws until the deal is proven winnable.
    static bool HandedDeckSet;
    static uint64_t HandedDeckSeed;
    void SetLevel(int rel);  // rel is not read: the deal uses SelLevel0
    void ChangeMaterialsToNormal(platform::SceneObject* obj, int rem);
    float CaleLocPointX1(int rex, float rey = 0.0f) const;  // rey is not read
    float CaleLocPointY1(float rey) const;

    // Where the two piles lie. Below the layout (the back pile at the left,
    // the open pile at the right), or, in a landscape window, beside it: a
    // column right of the layout, the open pile above the back pile. The
    // rules know the piles by their cards' statuses, never by their places.
    bool PilesBeside = false;
    platform::Vec2 BackPilePlace() const;  // (x, z) of the back pile's first card
    platform::Vec2 OpenPilePlace() const;
    // Moves both piles, and every card flying to them, to the places of that
    // arrangement; the board follows the window's shape with it.
    void PlacePiles(bool beside);
    // The table area (x, z) that every built-in layout, both piles and the
    // combo pop-ups' start take in the current arrangement, the cards' edges
    // included: what the game screen fits its camera to.
    void TableArea(platform::Vec2& min, platform::Vec2& max) const;

    // ================================================================ the deal
    static int CardAmount;     // layout cards still in the layout
    static int CardAmountOrg;  // the layout's card count at the deal
  private:
    int UnderBackCount = 0;
    int UnderOpenCount = 0;
    int MatchHintVal = -1;
    bool StartRunFlag = false;
    float StartRunWaitTime = 0.0f;
    int FinalFlag = 0;
    int RunStep = 0;  // kStepDealt from the deal on, 0 before
    platform::ObjectRef childCubeHint;
    int LastOpenCardValue = 0;

  public:
    void MakeStart1();
    void CreateCard(int rel);
    void CreateHintCard();

    // ================================================================ rules
  private:
    bool LastOpenCardFlag = false;
    int LastOpenCardIndex = 0;
    int ReturnToBackIndex = -1;
    int MatchHintLocX = 0;
    int MatchHintLocY = 0;
    int CheckNotPairOpenCount = 0;
    int CheckNotPairOpenMax = 0;
    int CardSeledRepeatCount = 0;
    float CardSeledRepeatTime = 0.0f;
    float BusyTime = 0.0f;
    float ResortBackCardTime = 0.0f;
    int TouchLocXR = 0;
    int TouchLocYR = 0;

  public:
    // The board's clips, assigned by the scene; an empty clip plays nothing.
    platform::AudioClip AudioOpenCard;
    platform::AudioClip AudioGood;
    platform::AudioClip AudioFinal;
    platform::AudioClip AudioGameover;
    platform::AudioClip AudioAllCard;  // never played

    void SeledObject(const std::string& str);
    int GetTouchedIndexXY(const std::string& str);
    int GetTouchedIndexValue(const std::string& str) const;
    bool CheckOneIsUp(int rex, int rey) const;
    bool CheckIsMatch(int rev, int rel) const;
    int FindBackTopCard() const;
    int OpenBackTopCard();
    void ReturnToBack();
    void CheckAllIsUpFlip();
    void CheckAllIsMatch();
    int CaleBackEnPairCount();
    // Back-pile turns the player may still make while no card can be played
    // before the game is lost (the last of them ends it), or -1 while a card
    // can be played or no such run of turns has begun.
    int TurnsBeforeLoss() const;
    void ResortBackCard();
    void ResortUnderOpenCard();
    template <typename Place>
    void RelayPile(int status, Place place);

    // ================================================================ motion, frame loop
  private:
    float RunTime = 0.0f;

  public:
    void CheckFlipToUp(float dtime);
    void CheckMoveToNewPos(float dtime);
    void CheckMoveToNewPosY(float dtime);
    void RemoveCubeFrame();

    // ================================================================ hints, pop-ups
  private:
    float ShowHintWaitTime = 0.0f;
    float ShowHintOnTime = 0.0f;
    float ShowHintFlashTime = 0.0f;
    bool ShowHintTogger = false;

    platform::ObjectRef SpecObjectObj[kSpecSlots];
    float SpecObjectTime[kSpecSlots] = {};
    float SpecObjectSpeed[kSpecSlots] = {};
    bool SpecObjectExist[kSpecSlots] = {};
    platform::Vec3 SpecObjectNewPos[kSpecSlots] = {};

    platform::ObjectRef SelParticleObject;
    platform::ObjectRef ExpFinalParticle;

  public:
    void UpdateCheckHint(float dtime);
    void UpdateHintTimers(float dtime);  // UpdateCheckHint's steps, before it tells its next change
    void ShowHintCube();
    void HideHintCube();
    // Puts the outline at the height `height` on the camera's line to the
    // card lying at `card`, sized so that on screen it covers that card
    // exactly, whatever the camera's place (a landscape window moves it).
    void PlaceHintOver(const platform::Vec3& card, float height);
    // Where the layout card of cell (x, y) comes to rest, in height.
    float HintCardHeight(int x, int y) const;
    void CleanCheckHint();
    void CreateIncObject(int rec, int rex = 0, int rey = 0);  // rex and rey are not read
    void CreateDecObject(int rec, int rex, int rey);
    void UpdateCheckSpecObject(float dtime);
    void CreateSelParticle(const platform::Vec3& pos);
    void CreateExpFinal(const std::string& str);

    // ================================================================ saved game
  private:
    float PlayTime = 0.0f;     // seconds of play since the board opened for touches
    bool SavePending = false;  // a touch changed the board since the game was last saved

  public:
    // True once every card has come to rest after a touch while the game runs.
    bool AtRestAfterTouch() const;
    // Every card still moving after a touch is put where it is going at once
    // (the player leaves the board), so that the game can be kept with that
    // touch in it. Only while the game runs.
    void FinishMotion();
    // Writes the whole game in progress in one batch; clears SavePending.
    void WriteSavedGame(platform::Prefs& prefs);
    // Lays out the saved game of SelLevel0 with no deal animation, ready for
    // touches. False, with one log line, when it does not check out; the
    // board is then untouched.
    bool RestoreSavedGame(platform::Prefs& prefs);
    static void DiscardSavedGame(platform::Prefs& prefs);

  private:
    // RestoreSavedGame's two steps once the record checks out: the cards laid
    // where the record has them (packed as the record keeps them), then the
    // board's counters and timers.
    void LaySavedCards(const int* packed);
    void TakeSavedCounters(const int* counters);
    // The deal's geometry (SetLevel without the shuffle).
    void SetDealGeometry();
    // SetLevel's decks: the one a seed gives, and the first proven winnable.
    void DealShuffledDeck(uint64_t seed);
    void DealWinnable();
    // Plays a clip once while GameStatics::SelSound.
    void PlaySound(const platform::AudioClip& clip, float volume);
    // Writes one diagnostic line.
    void LogLine(const std::string& text);
    // The slot of the card object named str, -1 when no card has that name.
    int FindCardSlotByName(const std::string& str) const;
    // True when LocTab[x][y] lies in the grid and holds a layer digit.
    bool CellHoldsDigit(int x, int y) const;
    // The layout touch and the back-pile touch of SeledObject.
    void TouchLayoutCard(const std::string& str, const platform::Vec3& touchedPos);
    void TouchBackPile(float touchedAngleX, const platform::Vec3& touchedPos);
    // Restarts the idle-hint wait after a move.
    void RestartHintWait();
    // The game is over: the won (11000) or lost (10000) state, and
    // GameStatics::DecidedFlag at once.
    void EndGame(bool won);
    // Clears everything a previous deal left, for a second "MakeStart1".
    void ClearPreviousDeal();
    void RunStepMachine(float dtime);
};
