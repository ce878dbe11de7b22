// A sample of the look, drawn once on each kind of device: every piece lands where it was
// put, and the screen can be kept as a picture to be looked at.
#include <cstring>

#include "text_fixture.h"
#include "user/look/look.h"

namespace glimra::testing {
namespace {

// Paints one 320 x 240 screen with the look's frames, buttons, marks, scroll parts, text and
// icons, once for each device depth. Later pieces lie on top of earlier ones, so the order of the
// calls is part of the picture. Once everything is drawn the screen is kept, and then single
// pixels and small areas are checked at the coordinates used for drawing. Moving a piece therefore
// means moving its check as well. Apart from the caption bar's, the checks expect plain black,
// white or red at every depth.
class SnapshotTest : public TextTest, public ::testing::WithParamInterface<int> {
protected:
    SnapshotTest() : TextTest(GetParam(), 320, 240) {}
};

TEST_P(SnapshotTest, SampleOfTheLook) {
    RECT all{0, 0, 320, 240};
    look::FillSolid(dc_, all, GetSysColor(COLOR_BTNFACE));
    look::DrawModalFrame(dc_, all, true);
    RECT caption{4, 4, 316, 24};
    look::DrawCaptionBar(dc_, caption, "Glimra Setup", true, true);

    SetBkMode(dc_, TRANSPARENT);
    RECT label{12, 32, 300, 46};
    DrawText(dc_, "&Roughness:  The quick brown fox jumps over 1234567890", -1, &label, DT_LEFT);
    RECT accents{12, 48, 300, 62};
    DrawText(dc_, "\xC4\xD6\xDC \xE4\xF6\xFC \xDF \xE9\xE8\xEA \xC7 \x80 \x93quoted\x94 \xA9", -1,
             &accents, DT_LEFT | DT_NOPREFIX);

    RECT ok{12, 70, 76, 93};
    // DrawButtonFace returns the rectangle left for the label, and the text is centred in that
    // rather than in the whole button.
    RECT inside = look::DrawButtonFace(dc_, ok, {false, true});
    DrawText(dc_, "OK", -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT cancel{84, 70, 148, 93};
    inside = look::DrawButtonFace(dc_, cancel, {true, false});
    DrawText(dc_, "Cancel", -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT help{156, 70, 220, 93};
    inside = look::DrawButtonFace(dc_, help, {});
    DrawText(dc_, "&Help", -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // `inside` still belongs to the Help button here, so the focus rectangle lands around that
    // label.
    RECT focus = Rect(inside.left + 10, inside.top + 1, inside.right - 10, inside.bottom - 1);
    look::DrawFocus(dc_, focus);

    // The boxes stand at x = 12, 72 and 132, each with its label 18 pixels further right.
    for (UINT check = 0; check < 3; ++check) {
        look::DrawCheckBox(dc_, 12 + 60 * check, 102, check, check == 1);
        RECT t = Rect(30 + 60 * check, 101, 70 + 60 * check, 116);
        DrawText(dc_, check == 0 ? "Off" : check == 1 ? "On" : "Both", -1, &t, DT_LEFT);
    }
    look::DrawRadioButton(dc_, 200, 102, true, false);
    look::DrawRadioButton(dc_, 240, 102, false, false);
    look::DrawRadioButton(dc_, 280, 102, true, true);

    // Squares of 17 pixels, 18 apart, so one column of background separates them; the track starts
    // at 84 after the same gap.
    RECT up{12, 124, 29, 141}, down{30, 124, 47, 141}, left{48, 124, 65, 141},
        right{66, 124, 83, 141};
    look::DrawScrollArrow(dc_, up, look::Direction::Up, false, true);
    look::DrawScrollArrow(dc_, down, look::Direction::Down, true, true);
    look::DrawScrollArrow(dc_, left, look::Direction::Left, false, true);
    look::DrawScrollArrow(dc_, right, look::Direction::Right, false, false);
    RECT track{84, 124, 200, 141};
    look::FillSolid(dc_, track, GetSysColor(COLOR_SCROLLBAR));
    look::DrawFrame(dc_, track, GetSysColor(COLOR_WINDOWFRAME));
    RECT thumb{120, 124, 137, 141};
    look::DrawScrollThumb(dc_, thumb);

    RECT wrapped{12, 150, 150, 230};
    look::FillSolid(dc_, wrapped, GetSysColor(COLOR_WINDOW));
    // Opaque mode gives the selected text its highlight background. The mode and text colour are
    // set back after it, or the wrapped text below would be drawn highlighted too.
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc_, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOut(dc_, 14, 152, "Selected", 8);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, GetSysColor(COLOR_WINDOWTEXT));
    RECT body{14, 168, 148, 230};
    DrawText(dc_, "A wrong password shows the notice with the hand icon.\nTry again.", -1, &body,
             DT_WORDBREAK);

    const LPCSTR icons[] = {IDI_HAND(), IDI_EXCLAMATION(), IDI_QUESTION(), IDI_ASTERISK(),
                            IDI_APPLICATION()};
    // The first four icons stand in a row at x = 160, 192, 224 and 256. The fifth, i = 4, goes to
    // 160 + 0 + 16 = 176, 40 pixels lower.
    for (int i = 0; i < 5; ++i)
        DrawIcon(dc_, 160 + 32 * (i % 4) + (i / 4) * 16, 150 + (i / 4) * 40, LoadIcon(0, icons[i]));
    DrawIcon(dc_, 224, 190, LoadIcon(tp_.instance(), MAKEINTRESOURCE(102)));

    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 128));
    HGDIOBJ oldPen = SelectObject(dc_, dotted);
    MoveTo(dc_, 230, 124);
    LineTo(dc_, 310, 140);
    SelectObject(dc_, oldPen);
    DeleteObject(dotted);
    Rectangle(dc_, 262, 200, 310, 230);

    // Kept before the checks, so that a failing run still leaves its picture.
    keepSnapshot("look-" + std::to_string(GetParam()));

    // Each piece where it was put.
    EXPECT_EQ(at(150, 10), shown(GetSysColor(COLOR_ACTIVECAPTION)));
    EXPECT_GT(count(RGB(255, 255, 255), 110, 6, 210, 22), 20) << "caption title";
    EXPECT_GT(count(RGB(0, 0, 0), 12, 32, 300, 46), 150) << "label";
    EXPECT_EQ(at(12, 108), RGB(0, 0, 0)) << "the box frame";
    // The box starts at (12, 102), so this is the point 6 pixels in from its left and top. The
    // next check takes the same point of the second box, at x = 72.
    EXPECT_EQ(at(18, 108), RGB(255, 255, 255)) << "no cross in an empty box";
    EXPECT_EQ(at(72 + 6, 102 + 6), RGB(0, 0, 0)) << "the checked box's cross";
    EXPECT_EQ(at(205, 107), RGB(0, 0, 0)) << "the radio dot";
    EXPECT_EQ(at(245, 107), RGB(255, 255, 255)) << "no dot";
    EXPECT_GT(count(RGB(255, 255, 255), 14, 152, 60, 165), 20) << "highlighted text";
    // The text starts at 168 and a line is 13 pixels high, so counting from 181 skips the first
    // line.
    EXPECT_GT(count(RGB(0, 0, 0), 14, 181, 148, 230), 40) << "the wrapped lines below the first";
    // The icon's own pixel (6, 12), drawn at (160, 150).
    EXPECT_EQ(at(166, 162), RGB(255, 0, 0)) << "the stop sign";
}

INSTANTIATE_TEST_SUITE_P(Modes, SnapshotTest, ::testing::Values(256, 16, 65536, 16777216));

}  // namespace
}  // namespace glimra::testing
