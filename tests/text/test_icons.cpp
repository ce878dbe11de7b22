// System colours, the system icons and the module's icon.
#include "text_fixture.h"
#include "user/look/icons.h"

namespace glimra::testing {
namespace {

class Icons : public TextTest {};

TEST(SysColours, TheWindows31DefaultScheme) {
    struct Case {
        int index;
        COLORREF colour;
    };
    const Case cases[] = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_INACTIVECAPTION, RGB(255, 255, 255)},
        {COLOR_INACTIVECAPTIONTEXT, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.colour) << c.index;
    // Indexes just outside the scheme, which runs from 0 to 20, give 0.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(21), 0u);
}

TEST_F(Icons, SystemIconsLoadAndDrawWithTheirMask) {
    const LPCSTR names[] = {IDI_HAND(), IDI_EXCLAMATION(), IDI_QUESTION(), IDI_ASTERISK(),
                            IDI_APPLICATION()};
    for (LPCSTR name : names) {
        // Wipes the previous icon, as the counts below expect white wherever this one does not
        // draw.
        clear();
        HICON icon = LoadIcon(0, name);
        ASSERT_NE(icon, 0);
        EXPECT_EQ(LoadIcon(0, name), icon) << "the same icon each time";
        ASSERT_TRUE(DrawIcon(dc_, 40, 20, icon));
        EXPECT_EQ(at(40, 20), RGB(255, 255, 255)) << "the corner is transparent";
        // The icon's square is 32 x 32, or 1024 pixels, so fewer white ones means that something
        // was drawn.
        EXPECT_LT(count(RGB(255, 255, 255), 40, 20, 72, 52), 1024);
        EXPECT_EQ(count(RGB(255, 255, 255), 0, 0, 200, 20), 200 * 20) << "nothing outside";
        // The strip right of the icon, from x = 72 to 200 over the icon's 32 rows, stays white.
        EXPECT_EQ(count(RGB(255, 255, 255), 72, 20, 200, 52), 128 * 32);
    }
    // Drawn at the origin, so the pixel checked is also the position inside the icon; for the next
    // one at x = 100, (110, 26) is the icon's (10, 26).
    DrawIcon(dc_, 0, 0, LoadIcon(0, IDI_HAND()));
    EXPECT_EQ(at(6, 12), RGB(255, 0, 0)) << "the stop sign is red";
    DrawIcon(dc_, 100, 0, LoadIcon(0, IDI_EXCLAMATION()));
    EXPECT_EQ(at(110, 26), RGB(255, 255, 0)) << "the warning is yellow";
    // Without an instance only the system icons are found: another number or a name gives 0, and
    // drawing a null icon reports failure.
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(1)), 0);
    EXPECT_EQ(LoadIcon(0, "NAMED"), 0);
    EXPECT_FALSE(DrawIcon(dc_, 0, 0, 0));
}

TEST_F(Icons, ModuleIcon102HasItsFourImagesAndDrawsTheFullColourOne) {
    HICON icon = LoadIcon(tp_.instance(), MAKEINTRESOURCE(102));
    ASSERT_NE(icon, 0);
    EXPECT_EQ(LoadIcon(tp_.instance(), MAKEINTRESOURCE(103)), 0);
    // The same id under another instance handle finds nothing, so the lookup depends on the module
    // as well as the number.
    EXPECT_EQ(LoadIcon(static_cast<HINSTANCE>(tp_.instance() + 1), MAKEINTRESOURCE(102)), 0);

    const MODULERESOURCES* module = tp_.platform().module();
    const ICONRESOURCE* resource = nullptr;
    for (int i = 0; i < module->iconCount; ++i)
        if (module->icons[i]->id == 102) resource = module->icons[i];
    ASSERT_NE(resource, nullptr);
    ASSERT_EQ(resource->imageCount, 4);
    struct Format {
        int width, height, colors;
    };
    // The order matters: the images are compared by position, and the last, 32 x 32 in 16 colours,
    // is the one expected to be chosen below.
    const Format formats[] = {{16, 16, 16}, {32, 16, 2}, {32, 32, 2}, {32, 32, 16}};
    for (int i = 0; i < 4; ++i) {
        const ICONIMAGE& image = resource->images[i];
        EXPECT_EQ(image.width, formats[i].width) << i;
        EXPECT_EQ(image.height, formats[i].height) << i;
        EXPECT_EQ(image.colors, formats[i].colors) << i;
        int opaque = 0;
        for (int p = 0; p < image.width * image.height; ++p) {
            // Each pixel is a colour index, so it must be below the image's colour count: 0 or 1
            // in a two-colour image.
            EXPECT_LT(image.pixels[p], image.colors) << i;
            // A mask value of 0 marks a pixel that is drawn; any other leaves the background.
            opaque += image.mask[p] == 0 ? 1 : 0;
        }
        // More than half must be drawn: over 128 pixels at 16 x 16, over 512 at 32 x 32.
        EXPECT_GT(opaque, image.width * image.height / 2) << i;
    }
    // Compares addresses, so an equal copy of the image would not pass.
    EXPECT_EQ(look::IconImage(module, icon), &resource->images[3]);

    ASSERT_TRUE(DrawIcon(dc_, 10, 10, icon));
    EXPECT_EQ(at(10, 10), RGB(255, 255, 255)) << "transparent corner";
    EXPECT_EQ(at(11, 10), RGB(0, 0, 0));
    // More than two colours drawn: the 16-colour image, not a monochrome one.
    std::vector<COLORREF> seen;
    // Covers exactly the 32 x 32 square of the icon drawn at (10, 10).
    for (int y = 10; y < 42; ++y)
        for (int x = 10; x < 42; ++x)
            if (std::find(seen.begin(), seen.end(), at(x, y)) == seen.end())
                seen.push_back(at(x, y));
    // The white background at the corner counts as one, so at least five other colours must
    // appear.
    EXPECT_GT(seen.size(), 5u);
}

}  // namespace
}  // namespace glimra::testing
