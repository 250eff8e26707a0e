#include "level_select/quick_show_proc.h"

#include <string>

#include "level_select/log_text.h"
#include "levels/layout_parser.h"
#include "platform/engine.h"
#include "shared/deck.h"

const char* const QuickShowProc::TabDefNamePk[52] = {
    "pk_c1", "pk_c2", "pk_c3",  "pk_c4", "pk_c5", "pk_c6", "pk_c7",
    "pk_c8", "pk_c9", "pk_c10", "pk_cj", "pk_cq", "pk_ck",  //
    "pk_d1", "pk_d2", "pk_d3",  "pk_d4", "pk_d5", "pk_d6", "pk_d7",
    "pk_d8", "pk_d9", "pk_d10", "pk_dj", "pk_dq", "pk_dk",  //
    "pk_h1", "pk_h2", "pk_h3",  "pk_h4", "pk_h5", "pk_h6", "pk_h7",
    "pk_h8", "pk_h9", "pk_h10", "pk_hj", "pk_hq", "pk_hk",  //
    "pk_s1", "pk_s2", "pk_s3",  "pk_s4", "pk_s5", "pk_s6", "pk_s7",
    "pk_s8", "pk_s9", "pk_s10", "pk_sj", "pk_sq", "pk_sk",
};

namespace {

constexpr int kDeck = deck::kCards;
constexpr int kShuffleSwaps = 200;
constexpr float kCameraHeight = 200.0f;  // above the anchor

bool IsDigitCode(int v) {
    return v >= '0' && v <= '9';
}

platform::Vec3 AnchorPosition(const platform::ObjectRef& target) {
    const platform::SceneObject* anchor = target.get();
    return anchor ? anchor->Position() : platform::Vec3(0.0f);
}

}  // namespace

void QuickShowProc::Start() {
    platform::Engine& e = engine();
    DevScale = e.ScreenWidth() / 720.0f;
    DevVScale = e.ScreenHeight() / 1280.0f;
    smallFont.textColor = {0.0f, 0.0f, 0.0f, 1.0f};
    smallFont.fontSize = static_cast<int>(DevScale * 32.0f);

    const std::string& name = object().name();
    // A name shorter than two characters has no digit to read.
    Sid = (name.size() >= 2 ? static_cast<unsigned char>(name[1]) : 0) - 48;
    e.log().Line("name " + name + " " + std::to_string(Sid));
    MjMastObj = e.Find("MjMastObj" + std::to_string(Sid));

    ScrLocOffsetY = 0.5f;
    DefMaxX = 8;
    DefMaxY = 8;
    MasterStepX = 40.0f;
    MasterStepY = 57.5f;
    MasterScale = 1.0f;

    deck::Shuffle(e.device(), kShuffleSwaps, TabDefInitr);

    object().SetPosition(AnchorPosition(target) + platform::Vec3(0.0f, kCameraHeight, 0.0f));
}

bool QuickShowProc::OnMessage(const std::string& name, const platform::MessageArg& arg) {
    const int* value = std::get_if<int>(&arg);
    if (name == "CreateLevel") {
        CreateLevel(value ? *value : 0);
        return true;
    }
    if (name == "RemoveCube") {
        RemoveCube(value ? *value : 0);
        return true;
    }
    return false;
}

void QuickShowProc::CreateLevel(int val) {
    if (val < 0) {
        Level1 = -1;  // earlier cards stay
        return;
    }
    platform::Engine& e = engine();
    e.log().Line("CreateLevel " + std::to_string(val));
    Level1 = val + 1;
    CopyLevelBuffer0(0, val);
    CreateCard(0);
    const platform::Vec3 p = e.WorldToScreenPoint(object(), AnchorPosition(target));
    screenPos[0] = p.x;
    screenPos[1] = p.y;
    screenPos[2] = p.z;
    e.log().Line("screenPos =" + level_select::PointText(p.x, p.y, p.z));
    GuiLabelStartX = screenPos[0] - 150.0f * DevScale;
    GuiLabelStartY = e.ScreenHeight() - screenPos[1] - 260.0f * DevVScale;
}

void QuickShowProc::CopyLevelBuffer0(int ret, int rel) {
    (void)ret;
    levels::ParsePreviewLayout(rel, LocTab, DefMaxX, DefMaxY);
}

void QuickShowProc::CreateCard(int rel) {
    (void)rel;
    if (DefMaxY < 2) return;
    platform::Engine& e = engine();
    const platform::Vec3 anchor = AnchorPosition(target);
    int i = 0;
    for (int j = 1; j < DefMaxY; ++j) {
        for (int k = 1; k < DefMaxX; ++k) {
            if (!IsDigitCode(LocTab[k][j])) continue;
            if (i >= kCardSlots) return;  // the holder has no slot for more cards
            const int d = LocTab[k][j] - '0';
            const platform::Vec3 pos =
                anchor + platform::Vec3(MasterStepX * ((k + 7) * 0.5f - DefMaxX * 0.5f),
                                        -1.1f * d - 0.1f,
                                        MasterStepY * (ScrLocOffsetY + (j + 6) * 0.5f -
                                                       static_cast<float>(DefMaxY / 2)));
            std::string face = "pk_frame";
            for (int m = 0; m < kDeck; ++m) {
                if (TabDefInitPk[m] == TabDefInitr[i]) {
                    face = TabDefNamePk[m];
                    break;
                }
            }
            const float* r = CheckOneIsUp(k, j) ? CardDefOrgRotate : CardDefBackRotate;
            const platform::Quat rot = platform::QuatFromEuler({r[0], r[1], r[2]});
            platform::SceneObject* card = e.Instantiate("Poker/" + face, pos, rot);
            childCubeCardobj[i] = card;
            if (card) {
                card->SetLocalScale({MasterScale, MasterScale, MasterScale * 0.01f});
                card->SetPosition(pos);
                card->SetParent(MjMastObj.get());
                // The card keeps where it lies in the world under its holder.
                card->SetPosition(pos);
                card->SetRotation(rot);
            }
            ++i;
        }
    }
}

bool QuickShowProc::CheckOneIsUp(int rex, int rey) const {
    const int own = LocTab[rex][rey];
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const int x = rex + dx, y = rey + dy;
            if (x < 0 || x >= 30 || y < 0 || y >= 30) continue;
            const int v = LocTab[x][y];
            if (IsDigitCode(v) && v < own) return false;
        }
    }
    return true;
}

void QuickShowProc::RemoveCube(int val) {
    (void)val;
    for (platform::ObjectRef& card : childCubeCardobj) {
        if (platform::SceneObject* old = card.get()) engine().Destroy(old);
        card.reset();
    }
}

void QuickShowProc::OnGUI() {
    platform::Gui& gui = engine().gui();
    gui.SetSkin(&skin);
    if (Level1 <= 0) return;
    gui.Label({GuiLabelStartX, GuiLabelStartY, 30.0f, 10.0f}, "Level:" + std::to_string(Level1),
              smallFont);
}
