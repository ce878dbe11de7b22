// The scale read from what the desktop says of its density: the first hint that reads
// as one decides, and the result stays within 1 to 4.
#include <gtest/gtest.h>

#include "display/desktop_scale.h"

namespace glimra {
namespace {

TEST(DesktopScale, TheFirstHintThatReadsDecides) {
    struct Case {
        const char* why;
        // The hints in the order they are asked: the GDK_SCALE text, the X resources, the output's
        // scale.
        DesktopDensity density;
        int scale;
    };
    // The dpi line stands between two others, so it has to be found by name; 192 / 96 gives a
    // scale of 2.
    const std::string dense = "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n";
    // A hint that does not read as one passes the choice on, while one that is too large still
    // decides and is cut to 4. By dpi, 287.9 / 96 is just under 3 and gives 2, and 960 / 96 is 10
    // and gives 4. The exception to rounding down is 144, which is 1.5 times 96 yet counts as 2;
    // 143 is passed over, so the output's 2 decides.
    const Case cases[] = {
        {"no hint at all", {}, 1},
        {"GDK_SCALE first", {"3", dense, 2}, 3},
        {"GDK_SCALE with blanks", {" 2 ", std::nullopt, std::nullopt}, 2},
        {"GDK_SCALE beyond the largest", {"8", std::nullopt, std::nullopt}, 4},
        {"GDK_SCALE 0 is no hint", {"0", dense, std::nullopt}, 2},
        {"GDK_SCALE not whole is no hint", {"1.5", dense, std::nullopt}, 2},
        {"GDK_SCALE empty is no hint", {"", std::nullopt, 3}, 3},
        {"GDK_SCALE negative is no hint", {"-2", std::nullopt, std::nullopt}, 1},
        {"Xft.dpi 192 is twice 96", {std::nullopt, dense, 3}, 2},
        {"Xft.dpi 144 is the least dense", {std::nullopt, "Xft.dpi: 144", std::nullopt}, 2},
        {"Xft.dpi 143 is a large font", {std::nullopt, "Xft.dpi:\t143", 2}, 2},
        {"Xft.dpi 120 is not dense", {std::nullopt, "Xft.dpi:\t120\n", std::nullopt}, 1},
        {"Xft.dpi rounds down", {std::nullopt, "Xft.dpi:\t287.9", std::nullopt}, 2},
        {"Xft.dpi 288", {std::nullopt, "Xft.dpi:\t288", std::nullopt}, 3},
        {"Xft.dpi beyond the largest", {std::nullopt, "Xft.dpi:\t960", std::nullopt}, 4},
        {"Xft.dpi not a number", {std::nullopt, "Xft.dpi:\tlarge", 2}, 2},
        {"other resources only", {std::nullopt, "Xcursor.size:\t48\n*dpiX: 200", std::nullopt}, 1},
        {"output scale", {std::nullopt, std::nullopt, 2}, 2},
        {"output scale 0 is none", {std::nullopt, std::nullopt, 0}, 1},
        {"output scale beyond", {std::nullopt, std::nullopt, 6}, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopScale(c.density), c.scale) << c.why;
}

TEST(DesktopScale, XftDpiComesFromItsOwnLine) {
    EXPECT_EQ(XftDpi("Xft.dpi:\t192\n"), 192.0);
    // An exact comparison holds here because 96.5 has an exact binary form.
    EXPECT_EQ(XftDpi("Xft.dpi :  96.5\r\n"), 96.5) << "blanks and a CR around name and value";
    EXPECT_EQ(XftDpi("Xft.dpi:\t96\nXft.dpi:\t192\n"), 192.0) << "the last one counts";
    // One name has a letter too many at its end and the other has a prefix, so a search for part
    // of the name would wrongly match.
    EXPECT_EQ(XftDpi("Xft.dpix:\t192\nMyXft.dpi:\t192\n"), std::nullopt) << "only that exact name";
    EXPECT_EQ(XftDpi("Xft.dpi:\t192x\n"), std::nullopt) << "a number and nothing after it";
    // Both can be read as numbers, so the value itself has to be checked as positive and finite.
    EXPECT_EQ(XftDpi("Xft.dpi:\t-5\nXft.dpi:\tinf\n"), std::nullopt);
    EXPECT_EQ(XftDpi(""), std::nullopt);
}

}  // namespace
}  // namespace glimra
