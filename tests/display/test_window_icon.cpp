// The real window's icon, taken from the module's own icon resource.
#include <gtest/gtest.h>

#include "display/window_icon.h"
#include "module.h"

namespace glimra {
namespace {

// An icon of two images: 32 x 16 with 2 colours, and 32 x 32 with 16 colours, the first
// column transparent and pixel value 15 beyond a palette of 3 entries in the corner.
struct TwoImageIcon {
    TwoImageIcon() {
        for (int i = 0; i < 32 * 32; ++i) {
            pixels16[i] = static_cast<BYTE>(i % 3);
            mask16[i] = i % 32 == 0 ? 1 : 0;
        }
        pixels16[32 * 32 - 1] = 15;
        images[0] = ICONIMAGE{32, 16, 2, palette2, pixels2, nullptr};
        images[1] = ICONIMAGE{32, 32, 16, palette3, pixels16, mask16};
    }
    const DWORD palette2[2] = {0x000000, 0xFFFFFF};
    const DWORD palette3[3] = {0x112233, 0x445566, 0x778899};
    BYTE pixels2[32 * 16] = {};
    BYTE pixels16[32 * 32] = {};
    BYTE mask16[32 * 32] = {};
    ICONIMAGE images[2] = {};
};

TEST(SdlWindowIcon, TakesThe32x32ImageWithTheMostColours) {
    TwoImageIcon data;
    const ICONRESOURCE other{101, data.images, 1};
    const ICONRESOURCE icon{102, data.images, 2};
    const ICONRESOURCE* const icons[] = {&other, &icon};
    const MODULERESOURCES resources{nullptr, nullptr, 0, nullptr, 0, icons, 2};

    const auto pixels = ModuleIconPixels(resources);
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ((*pixels)[0], 0x00000000u) << "a transparent pixel";
    EXPECT_EQ((*pixels)[1], 0xFF445566u);
    EXPECT_EQ((*pixels)[2], 0xFF778899u);
    EXPECT_EQ((*pixels)[3], 0xFF112233u);
    EXPECT_EQ((*pixels)[32 * 32 - 1], 0xFF000000u) << "a value beyond the palette is black";

    // Without a 32 x 32 image, or without the icon, there is nothing to show.
    const ICONRESOURCE small{102, data.images, 1};
    const ICONRESOURCE* const smallIcons[] = {&small};
    EXPECT_FALSE(ModuleIconPixels(MODULERESOURCES{nullptr, nullptr, 0, nullptr, 0, smallIcons, 1}));
    EXPECT_FALSE(ModuleIconPixels(MODULERESOURCES{nullptr, nullptr, 0, nullptr, 0, nullptr, 0}));
}

TEST(SdlWindowIcon, TheModulesIconHasAnImageForTheWindow) {
    const auto pixels = ModuleIconPixels(ModuleResources);
    ASSERT_TRUE(pixels.has_value());
    int opaque = 0;
    for (std::uint32_t pixel : *pixels) opaque += (pixel >> 24) == 0xFF ? 1 : 0;
    EXPECT_GT(opaque, 32 * 32 / 2);
}

}  // namespace
}  // namespace glimra
