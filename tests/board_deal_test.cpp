// The board: tables, shuffle, geometry, the deal, the
// start order, the timeline up to the opening, and the card template.
#include <gtest/gtest.h>

#include <set>

#include "board_fixture.h"
#include "make_cube_probe.h"

namespace board_test {
namespace {

// ---------------------------------------------------------------- tables

TEST(BoardTables, DeckCodesAndFaceNames) {
    // A code holds the suit in its upper four bits and the rank, 1 to 13, in its lower four. The
    // codes therefore have gaps: 13 is followed by 17.
    std::vector<int> want;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) want.push_back(suit * 16 + rank);
    for (int k = 0; k < 52; ++k) {
        EXPECT_EQ(MakeCube::TabDefInitPk[k], want[k]);
        const int code = want[k];
        // Worked for code 44: 44 / 16 = 2 and 44 & 15 = 12, so the index is 2 x 13 + 12 - 1 = 37.
        // The deal test uses the same formula to find each card's picture.
        EXPECT_EQ(code / 16 * 13 + (code & 15) - 1, k);  // face index = suit x 13 + rank - 1
        static const char* const suits = "dchs";
        static const char* const ranks[] = {"",  "1", "2", "3",  "4", "5", "6",
                                            "7", "8", "9", "10", "j", "q", "k"};
        EXPECT_EQ(std::string(MakeCube::TabDefMaterialsPoker[k]),
                  std::string("pk_") + suits[code / 16] + ranks[code & 15]);
    }
    // The entry after the 52 cards is 0, which is not the code of a card.
    EXPECT_EQ(MakeCube::TabDefInitPk[52], 0);
    EXPECT_STREQ(MakeCube::TabDefMaterialsPoker[37], "pk_hq");  // code 44
    EXPECT_EQ(MakeCube::TabDefInitPk[37], 44);
}

// ---------------------------------------------------------------- shuffle

// The decks the shuffle deals at three milliseconds of the clock, and the
// generator's next draw after it (which shows how many draws it made),
// written out once from the game.
struct ShuffleCase {
    int millisecond;
    int deck[52];
    int nextDraw;
};

const ShuffleCase kShuffles[] = {
    {0,
     {22, 58, 51, 59, 49, 23, 21, 61, 12, 26, 18, 60, 1,  5,  17, 36, 41, 25,
      35, 42, 45, 28, 56, 38, 24, 54, 6,  20, 9,  39, 29, 53, 57, 13, 44, 40,
      50, 2,  10, 11, 4,  33, 43, 3,  34, 55, 37, 7,  8,  52, 27, 19},
     736299},
    {999,
     {61, 57, 2,  20, 12, 4,  25, 55, 45, 50, 27, 53, 19, 43, 54, 39, 13, 34,
      38, 9,  59, 17, 60, 36, 23, 35, 3,  21, 37, 29, 10, 24, 18, 49, 5,  6,
      56, 41, 44, 52, 11, 22, 51, 40, 8,  7,  1,  28, 33, 26, 42, 58},
     86608},
    {437,
     {60, 59, 44, 22, 18, 28, 51, 55, 56, 53, 23, 36, 50, 37, 8,  19, 9,  24,
      26, 52, 13, 5,  43, 42, 41, 4,  39, 17, 49, 3,  58, 35, 33, 40, 21, 57,
      25, 20, 45, 38, 27, 7,  61, 10, 54, 6,  34, 12, 11, 1,  29, 2},
     954001},
};

// GoogleTest finds this function through the type's namespace and uses it in messages, which would
// otherwise show the struct as raw bytes.
void PrintTo(const ShuffleCase& c, std::ostream* os) {
    *os << "millisecond " << c.millisecond;
}

// BoardFixture brings the board and harness, the parameter interface the shuffle case, so TEST_P
// can use both.
class BoardShuffle : public BoardFixture, public ::testing::WithParamInterface<ShuffleCase> {};

TEST_P(BoardShuffle, TheClocksMillisecondChoosesTheDeck) {
    const ShuffleCase& c = GetParam();
    // The base is a multiple of 1000, so the added number is exactly the millisecond part of the
    // clock. It must be set before Deal(), which takes the shuffle from it.
    h->device().clockMillis = 1798000000000 + c.millisecond;
    Deal();
    EXPECT_TRUE(h->log().Contains("millisecond " + std::to_string(c.millisecond)));
    // Multisets keep duplicates, so a card dealt twice would show even though the order is
    // ignored.
    std::multiset<int> got, all;
    for (int k = 0; k < 52; ++k) {
        EXPECT_EQ(Probe(board).TabDefInitr[k], c.deck[k]) << k;
        got.insert(Probe(board).TabDefInitr[k]);
        all.insert(MakeCube::TabDefInitPk[k]);
    }
    EXPECT_EQ(got, all);  // a permutation of the 52 cards
    // The table is longer than the deck; the entries behind the cards must stay 0.
    for (int k = 52; k < 90; ++k) EXPECT_EQ(Probe(board).TabDefInitr[k], 0);
    // Continues the generator where the deal left it. One draw more or less inside the deal would
    // give another number here, even if the deck came out the same.
    EXPECT_EQ(h->device().RandomRange(0, 1000000), c.nextDraw);
}

INSTANTIATE_TEST_SUITE_P(Milliseconds, BoardShuffle, ::testing::ValuesIn(kShuffles));

// ---------------------------------------------------------------- geometry

TEST_F(BoardFixture, ScreenShapeChoosesTheBoardOffset) {
    // The ratios are 0.5625, 0.625, 0.75 and 0.6. The offset is 0.65 up to 0.6 and 0.4 from 0.625
    // on, so the last case pins the border from below.
    struct Case {
        int w, h;
        float offset;
    } cases[] = {{1080, 1920, 0.65f}, {1200, 1920, 0.4f}, {1536, 2048, 0.4f}, {1200, 2000, 0.65f}};
    for (const Case& c : cases) {
        HarnessOptions o;
        o.width = c.w;
        o.height = c.h;
        // The board takes in the screen's shape when it starts, so each case needs a new harness
        // and board.
        Make(o);
        Deal();
        EXPECT_FLOAT_EQ(Probe(board).RateWH, static_cast<float>(c.w) / static_cast<float>(c.h));
        EXPECT_FLOAT_EQ(Probe(board).ScrLocOffsetY, c.offset) << c.w << " x " << c.h;
        // The steps, scale and pile shift do not follow the screen's shape. The row step is the
        // card height 50 times the scale 1.15, which is 57.5.
        EXPECT_FLOAT_EQ(Probe(board).MasterStepX, 40.0f);
        EXPECT_FLOAT_EQ(Probe(board).MasterStepY, 57.5f);
        EXPECT_FLOAT_EQ(Probe(board).MasterScale, 1.15f);
        EXPECT_FLOAT_EQ(Probe(board).childCubeCardBackShiftValue, 4.0f);
    }
}

TEST_F(BoardFixture, PilePlacesAndLayoutRows) {
    Deal();
    EXPECT_EQ(Probe(board).DefMaxX, 12);
    EXPECT_EQ(Probe(board).DefMaxY, 13);
    EXPECT_TRUE(h->log().Contains(" Max 12 13"));
    ExpectVecNear(BackPlace(), {-100.0f, 0.0f, -163.875f});
    ExpectVecNear(OpenPlace(), {100.0f, 0.0f, -163.875f});
    // Neighbouring rows are half a row step apart, 28.75, so that cards can overlap. Rows 2 and 11
    // differ by 9 x 28.75 = 258.75, which leads from -48.875 to 209.875.
    EXPECT_NEAR(board->CaleLocPointY1(2), -48.875f, 1e-3f);
    EXPECT_NEAR(board->CaleLocPointY1(11), 209.875f, 1e-3f);
    EXPECT_NEAR(board->CaleLocPointX1(6, 123.0f), 0.0f, 1e-4f);  // rey is not read
}

// ---------------------------------------------------------------- the deal

TEST_F(BoardFixture, Level0DealFillsLayoutThenBackPile) {
    // Values left over from an earlier game, so the zeros expected after the deal prove a reset
    // and not just a fresh start.
    PlayScript::Scores = 77;
    PlayScript::FinalFlag = 2;
    Deal();
    MakeCube& b = *board;
    EXPECT_EQ(PlayScript::Scores, 0);
    EXPECT_EQ(PlayScript::FinalFlag, 0);
    EXPECT_EQ(Probe(b).FinalFlag, 0);
    EXPECT_EQ(MakeCube::CardAmount, 31);
    EXPECT_EQ(MakeCube::CardAmountOrg, 31);
    // The cards that the layout does not use, 52 - 31, form the back pile.
    EXPECT_EQ(Probe(b).UnderBackCount, 21);
    EXPECT_EQ(Probe(b).UnderOpenCount, 0);
    EXPECT_EQ(Probe(b).MatchHintVal, -1);
    EXPECT_EQ(Probe(b).LastOpenCardValue, 0);
    EXPECT_FALSE(Probe(b).StartRunFlag);
    EXPECT_EQ(Probe(b).RunStep, 1000);
    // The last card leaves after 6.1 seconds; touches open one second after that.
    EXPECT_FLOAT_EQ(Probe(b).StartRunWaitTime, 7.1f);

    // Level 0's deal order, bottom layer first, then down the rows and
    // along each row: each slot's cell and layer digit.
    struct Cell {
        // Column, row and layer digit. The larger the digit, the deeper the card, so the list runs
        // from 9 down to 3. Rows count upwards, so the first text row is row 11.
        int k, j, L;
    };
    const Cell order[31] = {
        {1, 10, 9}, {5, 10, 9}, {7, 10, 9}, {11, 10, 9}, {4, 11, 8}, {8, 11, 8}, {2, 9, 8},
        {6, 9, 8},  {10, 9, 8}, {1, 8, 7},  {5, 8, 7},   {7, 8, 7},  {11, 8, 7}, {3, 2, 7},
        {9, 2, 7},  {2, 7, 6},  {10, 7, 6}, {2, 3, 6},   {10, 3, 6}, {3, 6, 5},  {5, 6, 5},
        {7, 6, 5},  {9, 6, 5},  {3, 4, 5},  {9, 4, 5},   {4, 5, 4},  {6, 5, 4},  {8, 5, 4},
        {6, 7, 3},  {5, 4, 3},  {7, 4, 3},
    };

    // The deal starts half a unit below the open pile's place.
    const Vec3 dealSpot0 = OpenPlace() + Vec3{0.0f, -0.5f, 0.0f};
    for (int s = 0; s < 31; ++s) {
        const Cell& c = order[s];
        // The layout takes the front of the shuffled deck, slot s getting entry s, and the back
        // pile continues from entry 31.
        const int code = Probe(b).TabDefInitr[s];
        EXPECT_EQ(Probe(b).childCubeCardStatus[s], MakeCube::CardStatusLayout);
        EXPECT_EQ(Probe(b).childCubeCardValue[s], code);
        EXPECT_EQ(Probe(b).childCubeCardStack[s], c.L);
        EXPECT_EQ(Probe(b).childCubeCardLoc[s][0], c.k);
        EXPECT_EQ(Probe(b).childCubeCardLoc[s][1], c.j);
        // The name carries the code and the cell, so a card of code 44 in column 1, row 10 is
        // "FR:44:1:10". Cards in the back pile begin with "FB" and have 0:0 as their cell.
        EXPECT_EQ(NameOf(s), "FR:" + std::to_string(code) + ":" + std::to_string(c.k) + ":" +
                                 std::to_string(c.j));
        ExpectVecNear(Probe(b).childCubeCardNewPos[s], LayoutCellPos(c.k, c.j, c.L));
        ExpectVecNear(Probe(b).childCubeCardNewRot[s], Probe(b).CardDefBackRotate);
        EXPECT_FALSE(Probe(b).childCubeCardRotFlag[s]);
        // Cards leave a tenth of a second apart. Slot 30 goes at 3.5 seconds, but slot 31, the
        // first of the back pile, only at 4.1, because the pile's delay starts from 1.0 instead of
        // 0.5.
        EXPECT_FLOAT_EQ(Probe(b).childCubeCardDelayTime[s], 0.1f * s + 0.5f);
        EXPECT_FLOAT_EQ(Probe(b).childCubeCardMoveTime[s], 0.75f);
    }
    for (int s = 31; s < 52; ++s) {
        const int j = s - 31;
        const int code = Probe(b).TabDefInitr[s];
        EXPECT_EQ(Probe(b).childCubeCardStatus[s], MakeCube::CardStatusBack);
        // The stack number goes on counting by slot, so the pile holds 32 to 52 and a larger
        // number lies further up. It does not mix with the layer digits of the layout, where a
        // larger number lies deeper.
        EXPECT_EQ(Probe(b).childCubeCardStack[s], s + 1);
        EXPECT_EQ(Probe(b).childCubeCardLoc[s][0], 0);
        EXPECT_EQ(Probe(b).childCubeCardLoc[s][1], 0);
        EXPECT_EQ(NameOf(s), "FB:" + std::to_string(code) + ":0:0");
        // Each pile card is shifted 4 to the right and half a unit up, which keeps the cards
        // apart. The first lies at -0.5 and the last, with j = 20, at 80 to the right and 9.5 up.
        ExpectVecNear(Probe(b).childCubeCardNewPos[s],
                      BackPlace() + Vec3{4.0f * j, 0.5f * j - 0.5f, 0});
        EXPECT_TRUE(Probe(b).childCubeCardRotFlag[s]);
        EXPECT_FLOAT_EQ(Probe(b).childCubeCardDelayTime[s], 0.1f * s + 1.0f);
    }
    EXPECT_FLOAT_EQ(Probe(b).childCubeCardDelayTime[0], 0.5f);
    EXPECT_FLOAT_EQ(Probe(b).childCubeCardDelayTime[51], 6.1f);
    // Slot 51 has the highest stack number of the pile, 52. The count that follows makes sure no
    // second card shares that number, so the top card is unambiguous.
    EXPECT_EQ(b.FindBackTopCard(), 51);
    int keys52 = 0;
    for (int s = 0; s < 52; ++s)
        keys52 += Probe(b).childCubeCardStatus[s] == 1 && Probe(b).childCubeCardStack[s] == 52;
    EXPECT_EQ(keys52, 1);

    // Every card starts face down in one stack at the open pile's place,
    // slot 0 lowest, with its face as the third material and the card scale.
    for (int s = 0; s < 52; ++s) {
        const SceneObject* card = Probe(b).childCubeCardobj[s].get();
        // Stops the test here, since the following checks read through the pointer.
        ASSERT_NE(card, nullptr);
        // A tenth of a unit per slot keeps the waiting cards from lying in the same plane; slot 51
        // starts 5.1 above slot 0.
        ExpectVecNear(card->Position(), dealSpot0 + Vec3{0.0f, 0.1f * s, 0.0f});
        ExpectAnglesNear(card->Euler(), {270.0f, 180.0f, 0.0f});
        ExpectVecNear(card->localScale(), {1.15f, 1.15f, 0.0115f}, 1e-6f);
        const int code = Probe(b).childCubeCardValue[s];
        const int face = code / 16 * 13 + (code & 15) - 1;
        ASSERT_EQ(card->renderer()->materials.size(), 3u);
        EXPECT_EQ(card->renderer()->materials[2].path,
                  std::string("Poker/Materials/") + MakeCube::TabDefMaterialsPoker[face]);
        EXPECT_EQ(card->renderer()->materials[2].picture,
                  std::string("card/") + MakeCube::TabDefMaterialsPoker[face]);
        EXPECT_EQ(card->renderer()->materials[1].picture, "card/pk_back");
    }
    // The hint outline: hidden, over cell (5, 6), scaled to one card.
    ASSERT_NE(Probe(b).childCubeHint, nullptr);
    EXPECT_FALSE(Probe(b).childCubeHint->activeSelf());
    ExpectVecNear(Probe(b).childCubeHint->Position(),
                  {b.CaleLocPointX1(5), 0.0f, b.CaleLocPointY1(6)});
    // The outline is stretched by the card's 36 x 50 times the scale 1.15, giving 41.4 x 57.5, the
    // size of a card on the board.
    ExpectVecNear(Probe(b).childCubeHint->localScale(), {1.15f * 36, 1.15f * 50, 0.0115f});
    ExpectAnglesNear(Probe(b).childCubeHint->Euler(), {90.0f, 180.0f, 0.0f});
}

TEST_F(BoardFixture, LevelsOfOtherTablesDealTheirLayouts) {
    // The number of cards of each level's layout.
    const struct { int level, cards; } cases[] = {{49, 30}, {50, 31}, {142, 32}, {179, 38}};
    for (const auto& c : cases) {
        Make(HarnessOptions{}, c.level);
        Deal();
        EXPECT_EQ(MakeCube::CardAmountOrg, c.cards) << c.level;
        // A larger layout leaves a smaller back pile: the 38 cards of level 179 leave 14.
        EXPECT_EQ(Probe(board).UnderBackCount, 52 - c.cards) << c.level;
        EXPECT_EQ(Probe(board).SelLevel0, c.level);
    }
}

// ---------------------------------------------------------------- start order

// Sends "MakeStart1" from its own Start(), as the game screen does.
class StartSender : public platform::Component {
  public:
    // Runs while components are being started, so the message may be sent before the board's own
    // Start() has had its turn.
    void Start() override { engine().SendMessage(engine().Find("Scripts"), "MakeStart1"); }
};

TEST(BoardStartOrder, BoardStartsBeforeItsFirstMessageEvenWhenCreatedLater) {
    // With the sender created first, its Start() would naturally come before the board's. Both
    // orders must give the same result.
    for (bool senderFirst : {true, false}) {
        HarnessOptions o;
        o.width = 1200;  // RateWH 0.625: the deal's offset shows that Start() ran first
        Harness h(o);
        // The level static is set before the scene runs, because the board reads it for the deal.
        MenuScript::SelLevel = 7;
        scenes::RegisterBoardTemplates(h.engine());
        h.engine().RegisterScene("Order", [senderFirst](platform::Engine& e) {
            if (senderFirst) e.CreateObject("Game")->AddComponent<StartSender>();
            e.CreateObject("Scripts")->AddComponent<MakeCube>();
            if (!senderFirst) e.CreateObject("Game")->AddComponent<StartSender>();
        });
        h.engine().LoadSceneNow("Order");
        // Fetched before the first frame, at a point where neither Start() has been checked to
        // have run; the checks after Step() then look at the same board.
        MakeCube* b = h.Find("Scripts")->GetComponent<MakeCube>();
        h.Step();
        EXPECT_TRUE(b->started());
        EXPECT_FLOAT_EQ(Probe(b).RateWH, 1200.0f / 1920.0f);
        EXPECT_EQ(Probe(b).SelLevel0, 7);
        EXPECT_FLOAT_EQ(Probe(b).ScrLocOffsetY, 0.4f);
        EXPECT_EQ(MakeCube::CardAmountOrg, 30);  // level 7's layout
        EXPECT_EQ(Probe(b).RunStep, 1001);       // dealt, then one frame of the loop
    }
}

// ---------------------------------------------------------------- timeline to the opening

TEST_F(BoardFixture, OpensForTouches71SecondsAfterTheWaitingState) {
    // The deal leaves the board in step 1000, and each of the two frames moves it one step on. The
    // countdown is measured from 1002.
    Deal();
    h->Step();
    EXPECT_EQ(Probe(board).RunStep, 1001);
    h->Step();
    EXPECT_EQ(Probe(board).RunStep, 1002);
    int frames = 0;
    // Slot 51 is the top of the back pile and slot 30 an uncovered layout card, so both would
    // react if the board were open. The limit of 1000 frames ends the loop if the flag never
    // comes.
    while (!Probe(board).StartRunFlag && frames < 1000) {
        // Touches are ignored while the deal is animated.
        Touch(NameOf(51));
        Touch(NameOf(30));
        h->Step();
        ++frames;
    }
    // At 60 frames a second, 7.1 seconds are 426 frames; one frame of rounding is allowed, plus a
    // little for floating point.
    EXPECT_NEAR(frames / 60.0, 7.1, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(Probe(board).UnderOpenCount, 0);
    EXPECT_EQ(Probe(board).UnderBackCount, 21);
    // A draw from the pile would have lowered its count from 21 to 20 and logged this line.
    EXPECT_FALSE(h->log().Contains("UnderBackCount  20 -1"));
    EXPECT_EQ(Probe(board).RunStep, 1002);
    h->Step();
    EXPECT_EQ(Probe(board).RunStep, 1003);
    EXPECT_NEAR(Probe(board).ShowHintWaitTime, 0.1f, 1e-6f);
    // The uncovered layout cards of level 0 (the two 8s of the first text
    // row and the three 3s) start to flip.
    std::set<std::pair<int, int>> flipping;
    for (int s = 0; s < 52; ++s) {
        // Back pile cards have the cell (0, 0), so one of them flipping would add an unexpected
        // pair to the set.
        if (Probe(board).childCubeCardFlipTime[s] > 0.0f)
            flipping.insert(
                {Probe(board).childCubeCardLoc[s][0], Probe(board).childCubeCardLoc[s][1]});
    }
    const std::set<std::pair<int, int>> want = {{4, 11}, {8, 11}, {6, 7}, {5, 4}, {7, 4}};
    EXPECT_EQ(flipping, want);
    // The deal's per-card sound, once per card.
    EXPECT_EQ(Plays("OpenCard"), 52);
}

TEST_F(BoardFixture, NoSoundsWhileSoundIsOff) {
    // Switched off before the board is opened, so the sounds of the deal are covered as well as
    // that of the touch.
    PlayScript::SelSound = false;
    OpenBoard();
    Touch(NameOf(51));
    h->StepSeconds(1.0f);
    EXPECT_TRUE(h->audio().plays.empty());
    // Shows that the touch did draw a card, so the silence is not due to nothing having happened.
    EXPECT_EQ(Probe(board).UnderOpenCount, 1);
}

TEST_F(BoardFixture, SecondDealStartsAfresh) {
    OpenBoard();
    // Draws a card first, so that the open pile, its last value and its flag all have something to
    // reset.
    Touch(NameOf(51));
    h->Step();
    // The references are copied before the second deal overwrites the array, since they are the
    // only way left to ask whether the first cards are gone.
    std::vector<platform::ObjectRef> old(Probe(board).childCubeCardobj,
                                         Probe(board).childCubeCardobj + 52);
    Deal();
    h->Step();
    for (const platform::ObjectRef& o : old) EXPECT_FALSE(platform::Alive(o));
    EXPECT_EQ(Probe(board).UnderOpenCount, 0);
    EXPECT_EQ(Probe(board).LastOpenCardValue, 0);
    EXPECT_FALSE(Probe(board).LastOpenCardFlag);
    EXPECT_EQ(Probe(board).UnderBackCount, 21);
    EXPECT_EQ(board->AudioOpenCard.name, "OpenCard");
    int cards = 0;
    // Names of dealt cards start with "F", for "FR" and "FB". Exactly 52 at the root means that no
    // card of the first deal remains beside the new ones.
    for (SceneObject* r : h->engine().roots()) cards += r->name().rfind("F", 0) == 0;
    EXPECT_EQ(cards, 52);
}

// ---------------------------------------------------------------- templates

TEST_F(BoardFixture, CardTemplateShowsItsFaceFaceUpAndItsBackFaceDown) {
    for (const char* path : {"Poker/pk_base", "Poker/pk__Outline", "Bonus/pb_combox3",
                             "Bonus/pb_combox4", "Bonus/pb_combox5", "Bonus/pb_perfect",
                             "Text/ScoreText1", "Particle/MyRing1", "Particle/MyFlare03-Autumn"}) {
        EXPECT_TRUE(h->engine().HasTemplate(path)) << path;
    }
    // Goes through the whole face table, so each name in it needs a material with the matching
    // picture.
    for (const char* face : MakeCube::TabDefMaterialsPoker) {
        const platform::Material* m =
            h->engine().LoadMaterial(std::string("Poker/Materials/") + face);
        ASSERT_NE(m, nullptr) << face;
        EXPECT_EQ(m->picture, std::string("card/") + face);
    }
    // The two rotations differ by half a turn about x, which is what changes a card from face up
    // to face down.
    SceneObject* up = h->engine().Instantiate("Poker/pk_base", Vec3{0.0f}, Vec3{90, 0, 180});
    SceneObject* down = h->engine().Instantiate("Poker/pk_base", Vec3{0.0f}, Vec3{270, 0, 180});
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->renderer()->mesh, platform::MeshKind::RoundedBox);
    // Three materials, of which the board replaces the third, index 2, with the card's face. Fewer
    // would leave it no slot for the face.
    ASSERT_EQ(up->renderer()->materials.size(), 3u);
    ASSERT_NE(up->collider(), nullptr);
    ExpectVecNear(up->collider()->size, {36.0f, 50.0f, 40.0f});
    // The face is the local -z side; the camera looks down -y, so the face is
    // seen when it points to +y. The face picture's top (local -y) points to +z.
    const Vec3 faceUp = up->Rotation() * Vec3{0, 0, -1};
    const Vec3 faceDown = down->Rotation() * Vec3{0, 0, -1};
    ExpectVecNear(faceUp, {0, 1, 0}, 1e-5f);
    ExpectVecNear(faceDown, {0, -1, 0}, 1e-5f);
    ExpectVecNear(up->Rotation() * Vec3{0, -1, 0}, {0, 0, 1}, 1e-5f);
    // The picture's other axis: with local -x pointing to +x as well, the face is not mirrored.
    ExpectVecNear(up->Rotation() * Vec3{-1, 0, 0}, {1, 0, 0}, 1e-5f);
    // The board camera of the fixture looks down -y.
    const SceneObject* cam = h->Find("Main Camera");
    // Local +z is the direction a camera looks in. This confirms the assumption behind the checks
    // above, that a face pointing to +y is the one seen.
    ExpectVecNear(cam->Rotation() * Vec3{0, 0, 1}, {0, -1, 0}, 1e-5f);
    // Quads (outline, pop-ups) show their picture on local -z, upright at (90, 0, 0).
    SceneObject* popup = h->engine().Instantiate("Bonus/pb_combox3", Vec3{0.0f}, Vec3{90, 0, 0});
    // Pop-ups lie flat with a turn of 90 degrees about x only. Unlike the cards they have local +y
    // as the top of their picture, so they need no extra 180 about z.
    ExpectVecNear(popup->Rotation() * Vec3{0, 0, -1}, {0, 1, 0}, 1e-5f);
    ExpectVecNear(popup->Rotation() * Vec3{0, 1, 0}, {0, 0, 1}, 1e-5f);
    EXPECT_EQ(popup->renderer()->materials[0].picture, "bonus/pb_combox3");
    EXPECT_EQ(popup->renderer()->materials[0].blend, platform::BlendMode::Alpha);
    SceneObject* text = h->engine().Instantiate("Text/ScoreText1", Vec3{0.0f}, Vec3{90, 0, 0});
    ASSERT_NE(text->text(), nullptr);
    // Text is drawn with alpha blending, as the pop-ups are, so the board shows through around the
    // characters.
    EXPECT_EQ(text->renderer()->materials[0].blend, platform::BlendMode::Alpha);
    EXPECT_EQ(
        h->engine().Instantiate("Particle/MyRing1", Vec3{0.0f}, Vec3{0.0f})->particles()->effect,
        "ring");
}

}  // namespace
}  // namespace board_test
