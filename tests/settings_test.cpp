// The settings page and what each setting changes: the stored values, the
// page's buttons, the language of the screens, the four-colour faces and the
// deal with reduced motion.
#include "shared/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "game_screen/play_script.h"
#include "platform/headless/harness.h"
#include "platform/headless/memory_prefs.h"
#include "scenes/all_scenes.h"
#include "shell/menu_script.h"
#include "shell/settings_script.h"
#include "shell/start_script.h"
#include "shell/ui_key_focus.h"

namespace {

using platform::headless::Harness;
using platform::headless::HarnessOptions;
using platform::headless::MemoryPrefs;

// Each row writes one integer under all five keys, so a single number shows how the readers
// differ: 1 turns the three switches on, sound off and the language to English, while 2 leaves the
// switches off, sound on and the language Chinese. An empty store and then the setters are checked
// after that.
TEST(Settings, StoredValuesReadBackAndDamagedOnesReadAsTheDefault) {
    // What each stored value reads as: a switch is on only at 1, sound is off
    // only at 1, the language is the device's outside 1 and 2.
    struct Case {
        int stored;
        bool winnable, fourColour, reduced, soundOn;
        settings::Language language;
    } cases[] = {
        {0, false, false, false, true, settings::Language::kDevice},
        {1, true, true, true, false, settings::Language::kEnglish},
        {2, false, false, false, true, settings::Language::kChinese},
        {3, false, false, false, true, settings::Language::kDevice},
        {-1, false, false, false, true, settings::Language::kDevice},
        {1 << 30, false, false, false, true, settings::Language::kDevice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MemoryPrefs prefs;
        for (const char* key :
             {settings::kSoundKey, settings::kWinnableKey, settings::kFourColourKey,
              settings::kReducedMotionKey, settings::kLanguageKey}) {
            prefs.SetInt(key, c.stored);
        }
        EXPECT_EQ(settings::Winnable(prefs), c.winnable);
        EXPECT_EQ(settings::FourColour(prefs), c.fourColour);
        EXPECT_EQ(settings::ReducedMotion(prefs), c.reduced);
        EXPECT_EQ(settings::SoundOn(prefs), c.soundOn);
        EXPECT_EQ(settings::LanguageChoice(prefs), c.language);
    }
    // Absent: everything as the game always was.
    MemoryPrefs empty;
    EXPECT_FALSE(settings::Winnable(empty) || settings::FourColour(empty) ||
                 settings::ReducedMotion(empty));
    EXPECT_TRUE(settings::SoundOn(empty));
    // With no choice stored the device's language name decides: a Chinese variant is shortened to
    // "Chinese", and a name such as "French" passes through as it is.
    EXPECT_EQ(settings::LanguageName(empty, "ChineseTraditional"), "Chinese");
    EXPECT_EQ(settings::LanguageName(empty, "French"), "French");
    // Written and read back.
    for (const bool on : {true, false}) {
        MemoryPrefs prefs;
        settings::SetWinnable(prefs, on);
        settings::SetFourColour(prefs, on);
        settings::SetReducedMotion(prefs, on);
        settings::SetSoundOn(prefs, on);
        EXPECT_EQ(settings::Winnable(prefs), on);
        EXPECT_EQ(settings::FourColour(prefs), on);
        EXPECT_EQ(settings::ReducedMotion(prefs), on);
        EXPECT_EQ(settings::SoundOn(prefs), on);
        // The raw key is read as well, because a setter and a getter that were both the wrong way
        // round would still agree with each other. Sound is stored inverted: 0 is on and 1 is off.
        EXPECT_EQ(prefs.GetInt("SelSound"), on ? 0 : 1);  // the game screen's own key
    }
    for (const auto language : {settings::Language::kDevice, settings::Language::kEnglish,
                                settings::Language::kChinese}) {
        MemoryPrefs prefs;
        settings::SetLanguageChoice(prefs, language);
        EXPECT_EQ(settings::LanguageChoice(prefs), language);
    }
    // A stored choice wins over the device's name in both directions, Chinese on an English device
    // and English on a Chinese one.
    MemoryPrefs chosen;
    settings::SetLanguageChoice(chosen, settings::Language::kChinese);
    EXPECT_EQ(settings::LanguageName(chosen, "English"), "Chinese");
    settings::SetLanguageChoice(chosen, settings::Language::kEnglish);
    EXPECT_EQ(settings::LanguageName(chosen, "ChineseSimplified"), "English");
}

// The game from its start-up screen to the menu.
struct Game {
    // The scenes are registered first because StartUp is then loaded by its name. A store passed
    // in the options is held by pointer and has to outlive this object.
    explicit Game(const HarnessOptions& o = {}) : h(o) {
        scenes::RegisterAll(h.engine());
        h.engine().LoadSceneNow("StartUp");
    }
    // Nothing is tapped here: the start-up screen goes on to the menu by itself, within 100
    // frames. A failed ASSERT leaves only this helper, and the calling test runs on.
    void ToMenu() {
        ASSERT_TRUE(h.StepUntil([&] { return h.engine().sceneName() == "Menu"; }, 100));
        h.Step();
    }
    void ToSettings() {
        ToMenu();
        h.TapUi(*h.Find("MenuDialog/Canvas/PB_Settings"));
        ASSERT_TRUE(h.StepUntil([&] { return h.engine().sceneName() == "Settings"; }, 10));
        h.Step();
    }
    // A missing object and an object without text both give "(none)", so a wrong path shows up as
    // a readable mismatch and not as a null dereference.
    std::string Text(const std::string& path) {
        platform::SceneObject* o = h.Find(path);
        return o && o->text() ? o->text()->text : "(none)";
    }
    std::string Value(const char* button) {
        return Text(std::string("SettingsDialog/Panel/PB_") + button + "/Text");
    }
    // The button must exist, since the result of Find is dereferenced unchecked. The frame after
    // the tap lets the page act on it before a caller reads the value or the store.
    void Press(const char* button) {
        h.TapUi(*h.Find(std::string("SettingsDialog/Panel/PB_") + button));
        h.Step();
    }
    Harness h;
};

// Each button is pressed three times, to the other value, back and across again, so every setting
// ends away from its default. The sound check at the end relies on that.
TEST(Settings, EachButtonChangesItsStoredValueAndTheBackKeyReturnsToTheMenu) {
    Game g;
    g.ToSettings();
    const struct {
        const char* button;
        const char* key;
        int on;  // the stored value after one press from the default
    } rows[] = {{"Sound", "SelSound", 1},
                {"Winnable", "SetWinnable", 1},
                {"FourColour", "SetFourColour", 1},
                {"ReducedMotion", "SetReducedMotion", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        EXPECT_FALSE(g.h.prefs().HasKey(row.key)) << "nothing is written before a press";
        // Sound is the one row whose label runs against its number: the default shows "On", and a
        // stored 1 shows "Off". Wrapping the literal in std::string makes this a comparison of
        // characters and not of pointers.
        EXPECT_EQ(g.Value(row.button), row.key == std::string("SelSound") ? "On" : "Off");
        g.Press(row.button);
        EXPECT_EQ(g.h.prefs().GetInt(row.key), row.on);
        EXPECT_EQ(g.Value(row.button), row.key == std::string("SelSound") ? "Off" : "On");
        g.Press(row.button);
        EXPECT_EQ(g.h.prefs().GetInt(row.key), 1 - row.on);
        // Leaves the value of the first press in the store. For sound that is SelSound = 1, which
        // the game screen must read as off.
        g.Press(row.button);
    }
    EXPECT_EQ(g.h.engine().sceneName(), "Settings");
    g.h.PressBack();
    g.h.Step(2);
    EXPECT_EQ(g.h.engine().sceneName(), "Menu");
    // The game screen reads the sound the page switched off.
    MenuScript::SelLevel = 0;
    g.h.engine().LoadSceneNow("MainGame");
    g.h.Step(2);
    EXPECT_FALSE(PlayScript::SelSound);
}

// Follows the language button round its cycle, device, English, Chinese and device again, with the
// stored numbers 1 and 2 for the middle two. The last step is taken in a second game that shares
// the first one's store.
TEST(Settings, ThePageAndTheMenuFollowTheChosenLanguage) {
    Game g;  // an English device
    g.ToSettings();
    EXPECT_EQ(g.Value("Language"), "Device");
    g.Press("Language");  // English
    g.Press("Language");  // Chinese: the page is built again in it
    // The title is waited for because the page is rebuilt some frames after the press; the new
    // title is the sign that the other texts can be read.
    ASSERT_TRUE(g.h.StepUntil([&] { return g.Text("SettingsDialog/Title") == "\u8bbe\u7f6e"; }, 5));
    EXPECT_EQ(g.h.prefs().GetInt("SetLanguage"), 2);
    EXPECT_EQ(g.Value("Language"), "\u4e2d\u6587");
    EXPECT_EQ(g.Value("FourColour"), "\u5173");
    EXPECT_EQ(StartScript::Langauge, "Chinese");
    g.h.PressBack();
    ASSERT_TRUE(g.h.StepUntil([&] { return g.h.engine().sceneName() == "Menu"; }, 5));
    g.h.Step();
    EXPECT_EQ(g.Text("MenuDialog/Canvas/PB_Play/Text"), "\u5f00\u59cb");
    EXPECT_EQ(g.Text("MenuDialog/Canvas/PB_Settings/Text"), "\u8bbe\u7f6e");
    // The menu has a title object for each language and shows one of them, so the active flags are
    // compared here and not a text.
    EXPECT_FALSE(g.h.Find("MenuDialog/Canvas/TitleEn")->activeSelf());
    EXPECT_TRUE(g.h.Find("MenuDialog/Canvas/TitleZh")->activeSelf());
    EXPECT_EQ(g.h.Find("MenuDialog")->GetComponent<MenuScript>()->myGUI_Dialog_Help, "ui/help_zh");

    // A later start keeps the choice; the third press gives the device's back.
    HarnessOptions o;
    // Both games use the store of the first harness, so g has to stay alive as long as again does.
    // Being declared earlier, it is destroyed later.
    o.prefs = &g.h.prefs();
    Game again(o);
    EXPECT_EQ(StartScript::Langauge, "Chinese");
    again.ToSettings();
    again.Press("Language");
    ASSERT_TRUE(
        again.h.StepUntil([&] { return again.Text("SettingsDialog/Title") == "Settings"; }, 5));
    EXPECT_EQ(StartScript::Langauge, "English");
    EXPECT_EQ(again.Value("Language"), "Device");
}

TEST(Settings, TheKeyboardReachesThePageAndItsButtons) {
    Game g;
    g.ToMenu();
    // From Play, up leads to the settings in the corner.
    g.h.PressKey(platform::Key::Down);
    // A frame follows every key, so that each press is handled on its own before the next one
    // arrives.
    g.h.Step();
    g.h.PressKey(platform::Key::Up);
    g.h.Step();
    g.h.PressKey(platform::Key::Up);
    g.h.Step();
    g.h.PressKey(platform::Key::Enter);
    ASSERT_TRUE(g.h.StepUntil([&] { return g.h.engine().sceneName() == "Settings"; }, 5));
    g.h.Step();
    g.h.PressKey(platform::Key::Down);  // shows the focus on the first button: sound
    g.h.Step();
    // The focus already shows on sound, so this press moves it one button on, to the switch whose
    // key is checked below.
    g.h.PressKey(platform::Key::Down);
    g.h.Step();
    g.h.PressKey(platform::Key::Enter);
    g.h.Step();
    EXPECT_EQ(g.h.prefs().GetInt("SetWinnable"), 1);
    // The language, by the keyboard: the page built again in the new
    // language keeps the focus on its button.
    for (int i = 0; i < 3; ++i) {
        // Three steps down from PB_Winnable end at PB_Language, which the check of the focused
        // name confirms. A button added between them changes this count.
        g.h.PressKey(platform::Key::Down);
        g.h.Step();
    }
    g.h.PressKey(platform::Key::Enter);
    ASSERT_TRUE(g.h.StepUntil([&] { return g.h.prefs().GetInt("SetLanguage") == 1; }, 5));
    g.h.Step(3);
    // Looked up only after the rebuild, so that the component belongs to the page now on screen
    // and not to the one it replaced.
    const UiKeyFocus* keys = g.h.Find("SettingsDialog")->GetComponent<UiKeyFocus>();
    ASSERT_NE(keys->Focused(), nullptr);
    EXPECT_EQ(keys->Focused()->name(), "PB_Language");
    // Enter is pressed again without moving: the stored language goes from 1 to 2 only if the
    // restored focus really works and is not just drawn.
    g.h.PressKey(platform::Key::Enter);
    ASSERT_TRUE(g.h.StepUntil([&] { return g.h.prefs().GetInt("SetLanguage") == 2; }, 5));
}

// The board's face pictures, of every card it dealt.
std::vector<std::string> FacePictures(MakeCube& board) {
    // Material 2 carries the face. Cards that are missing or have fewer than three materials are
    // skipped silently, so a caller that needs the whole deck must check the size of the result.
    std::vector<std::string> out;
    for (int s = 0; s < 52; ++s) {
        const platform::SceneObject* card = Probe(board).childCubeCardobj[s].get();
        if (card && card->renderer() && card->renderer()->materials.size() >= 3)
            out.push_back(card->renderer()->materials[2].picture);
    }
    return out;
}

class SettingsBoard : public board_test::BoardFixture {};

TEST_F(SettingsBoard, TheFourColourDeckHasItsOwnClubsAndDiamonds) {
    for (const bool four : {false, true}) {
        SCOPED_TRACE(four);
        Make(HarnessOptions{});
        // Written between Make, which provides the harness and its store, and Deal, so that the
        // cards are dealt with the setting already in place.
        settings::SetFourColour(h->prefs(), four);
        Deal();
        h->Step();
        const std::vector<std::string> faces = FacePictures(*board);
        ASSERT_EQ(faces.size(), 52u);
        int own = 0;
        for (const std::string& f : faces) {
            // The suit is the letter after "pk_". In a name starting "card/four/pk_c" the mark is
            // found at 10 and the suit read at 13; without the folder it is found at 5 and read at
            // 8.
            const char suit = f[f.find("pk_") + 3];
            const bool clubsOrDiamonds = suit == 'c' || suit == 'd';
            // rfind with position 0 can match only at the very start, which makes it a test for a
            // prefix.
            const bool fourPicture = f.rfind("card/four/pk_", 0) == 0;
            EXPECT_EQ(fourPicture, four && clubsOrDiamonds) << f;
            if (!fourPicture) {
                EXPECT_EQ(f.rfind("card/pk_", 0), 0u) << f;
            }
            own += fourPicture;
        }
        // Thirteen clubs and thirteen diamonds make 26; with the setting off no card may use the
        // other folder.
        EXPECT_EQ(own, four ? 26 : 0);
    }
}

// Deals level 0 and plays it out by a fixed rule; the frames until the board
// took touches, the score and the result.
struct PlayedLine {
    int dealFrames = 0;
    int score = 0;
    int result = 0;
    // The names of the touched cards in order, so that two runs can be compared move by move and
    // not just by their final score.
    std::vector<std::string> touches;
};

class ReducedMotion : public board_test::BoardFixture {
  protected:
    // The rule for choosing a card uses nothing but the state of the board, so two calls that
    // differ only in the setting should make the same touches. The scores can then be compared
    // directly.
    PlayedLine Play(bool reduced) {
        PlayedLine line;
        Make(HarnessOptions{});
        settings::SetReducedMotion(h->prefs(), reduced);
        Deal();
        // RunStep 1003 marks the board as ready for touches. The limit of 2000 frames ends the
        // loop if a deal never gets there.
        while (Probe(board).RunStep != 1003 && line.dealFrames < 2000) {
            h->Step();
            ++line.dealFrames;
        }
        // Every card lies where the deal puts it.
        for (int s = 0; s < 52; ++s) {
            // Checked in both modes: however short the deal is, it must end with the cards in the
            // same places.
            board_test::ExpectVecNear(Probe(board).childCubeCardobj[s]->Position(),
                                      Probe(board).childCubeCardNewPos[s]);
        }
        for (int n = 0; n < 200 && PlayScript::FinalFlag == 0; ++n) {
            int target = -1;
            for (int s = 0; s < 52 && target < 0; ++s) {
                // The lowest slot that passes wins, since the loop stops once target is set; that
                // keeps the choice repeatable. Masking with 15 compares only the low four bits of
                // each card value.
                const int x = Probe(board).childCubeCardLoc[s][0],
                          y = Probe(board).childCubeCardLoc[s][1];
                if (Probe(board).childCubeCardStatus[s] == MakeCube::CardStatusLayout &&
                    board->CheckOneIsUp(x, y) &&
                    board->CheckIsMatch(Probe(board).LastOpenCardValue & 15,
                                        Probe(board).childCubeCardValue[s] & 15))
                    target = s;
            }
            // With no match on the layout the back pile's top card is taken. A negative slot from
            // there as well means no move is left, and the play ends.
            if (target < 0) target = board->FindBackTopCard();
            if (target < 0) break;
            line.touches.push_back(NameOf(target));
            TouchSlot(target);
            // Quick plays, inside the combo's window, then a pause.
            h->StepSeconds(n % 4 == 3 ? 1.5f : 0.4f);
        }
        // Gives the last move and the ending time to finish before the score and the result are
        // read.
        h->StepSeconds(3.0f);
        line.score = PlayScript::Scores;
        line.result = PlayScript::FinalFlag;
        return line;
    }
};

TEST_F(ReducedMotion, TheDealIsShortAndAPlayedLineScoresTheSame) {
    // The run in flight must reach a result, or the comparisons below would hold between two
    // unfinished games.
    const PlayedLine flight = Play(false);
    const PlayedLine inPlace = Play(true);
    ASSERT_NE(flight.result, 0);
    // The short deal must take less than half the frames: 99 against 200 passes, 100 does not.
    // Doubling one side avoids the rounding of an integer division.
    EXPECT_LT(inPlace.dealFrames * 2, flight.dealFrames)
        << inPlace.dealFrames << " frames against " << flight.dealFrames;
    EXPECT_EQ(inPlace.touches, flight.touches);
    EXPECT_EQ(inPlace.score, flight.score);
    EXPECT_EQ(inPlace.result, flight.result);
}

TEST_F(ReducedMotion, APopUpStaysWhereItAppearsAndGoesSooner) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        Make(HarnessOptions{});
        settings::SetReducedMotion(h->prefs(), reduced);
        OpenBoard();
        board->CreateIncObject(3);
        int slot = -1;
        // Takes the first occupied slot, as the call above does not say which one it filled.
        for (int i = 0; i < MakeCube::kSpecSlots && slot < 0; ++i)
            if (Probe(board).SpecObjectExist[i]) slot = i;
        ASSERT_GE(slot, 0);
        platform::SceneObject* popup = Probe(board).SpecObjectObj[slot].get();
        const platform::Vec3 start = popup->Position();
        h->StepSeconds(1.0f);
        const float travelled = glm::length(popup->Position() - start);
        if (reduced) {
            // Exact equality is meant here: with reduced motion the pop-up may not move at all, so
            // no tolerance is given.
            EXPECT_EQ(travelled, 0.0f);
        } else {
            EXPECT_GT(travelled, 10.0f);
        }
        h->StepSeconds(0.5f);
        // After 1.0 s and 0.5 s the reduced pop-up is gone and the other still shows. The slot's
        // flag is read and not the popup pointer, whose object may no longer exist.
        EXPECT_EQ(Probe(board).SpecObjectExist[slot], !reduced) << "gone after 1.5 s";
    }
}

}  // namespace
