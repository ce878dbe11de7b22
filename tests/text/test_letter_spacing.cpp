// Letters keep even gaps: a glyph is drawn where the pen truly stands, so that the rounding
// of one advance never opens a gap inside a word ("Rough ness") at any size of the face.
#include "text_fixture.h"
#include "user/look/look.h"

namespace glimra::testing {
namespace {

class LetterSpacing : public TextTest {
protected:
    LetterSpacing() : TextTest(256, 320, 40) {}

    // The widest run of columns without ink between the first and the last inked column
    // of `word` drawn at the top left.
    int widestGap(const std::string& word) {
        RECT all{0, 0, 320, 40};
        FillRect(dc_, &all, GetStockObject(WHITE_BRUSH));
        SetBkMode(dc_, TRANSPARENT);
        TextOut(dc_, 2, 2, word.c_str(), static_cast<int>(word.size()));
        int first = -1, last = -1, widest = 0, run = 0;
        for (int x = 0; x < 320; ++x) {
            const bool ink = count(RGB(0, 0, 0), x, 0, x + 1, 40) > 0;
            if (!ink) {
                ++run;
                continue;
            }
            if (first < 0) first = x;
            else widest = std::max(widest, run);
            last = x;
            run = 0;
        }
        EXPECT_GT(last, first) << word << " draws nothing";
        return widest;
    }
};

TEST_F(LetterSpacing, NoWordOfTheDialogsHasAGapWiderThanAColumn) {
    // The words the dialogs show, those seen split among them. At the sizes of dialog text
    // the face's letters stand a column apart, so a gap of two is a rounding jump.
    const char* const words[] = {
        "Roughness", "Animation", "Speed",    "Palette",    "Duration", "Settings",  "Gradient",
        "Image",     "Selection", "Password", "Protected",  "password", "Incorrect", "Retype",
        "Control",   "Effects",   "Shifted",  "Random",     "Smooth",   "Coarse",    "values",
        "screen",    "saver",     "features", "functional", "Cancel",   "Glimra",    "Setup",
    };
    struct Face {
        const char* name;
        HFONT font;
    };
    const Face faces[] = {
        {"dialog", look::DialogFont()},
        {"10-point", look::TemplateFont(10)},
    };
    for (const Face& face : faces) {
        HGDIOBJ old = SelectObject(dc_, face.font);
        for (const char* word : words)
            EXPECT_LE(widestGap(word), 1) << face.name << " \"" << word << '"';
        SelectObject(dc_, old);
    }
}

}  // namespace
}  // namespace glimra::testing
