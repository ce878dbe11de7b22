// A white popup and its DC on a headless platform, for the text and drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../gdi/window_fixture.h"
#include "rect_point.h"
#include "runtime/recording/png_writer.h"
#include "test_platform.h"
#include "win31.h"

namespace glimra::testing {

class TextTest : public ::testing::Test {
protected:
    static TestPlatformOptions optionsFor(int colors) {
        TestPlatformOptions options;
        options.width = 320;
        options.height = 240;
        options.colors = colors;
        return options;
    }

    explicit TextTest(int colors = 256, int width = 200, int height = 120)
        : tp_(optionsFor(colors)) {
        window_ = MakePopup(0, 0, width, height, WHITE_BRUSH);
        dc_ = GetDC(window_);
    }
    ~TextTest() override { ReleaseDC(window_, dc_); }

    COLORREF at(int x, int y) { return GetPixel(dc_, x, y); }
    // A colour as this device shows it, read back from a scratch pixel.
    COLORREF shown(COLORREF c) {
        COLORREF keep = at(0, 0);
        SetPixel(dc_, 0, 0, c);
        COLORREF result = at(0, 0);
        SetPixel(dc_, 0, 0, keep);
        return result;
    }
    bool isBlack(int x, int y) { return at(x, y) == RGB(0, 0, 0); }

    // Pixels of `colour` inside [left, right) x [top, bottom).
    int count(COLORREF colour, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += at(x, y) == colour ? 1 : 0;
        return n;
    }
    void clear() {
        RECT all{0, 0, 200, 120};
        FillRect(dc_, &all, GetStockObject(WHITE_BRUSH));
    }
    // The rows of a picture as text, '#' for black, '.' for white, '?' for anything else:
    // what a failure shows.
    std::string picture(int left, int top, int right, int bottom) {
        std::string s;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                COLORREF c = at(x, y);
                s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
            }
            s += '\n';
        }
        return s;
    }
    // The screen as a PNG in $GLIMRA_SNAPSHOT_DIR when it is set, to be looked at.
    void keepSnapshot(const std::string& name) {
        const char* dir = std::getenv("GLIMRA_SNAPSHOT_DIR");
        if (dir == nullptr) return;
        std::vector<std::uint8_t> rgb;
        CurrentScreen().toRgb(rgb);
        WritePngFile(std::filesystem::path(dir) / (name + ".png"), CurrentScreen().width(),
                     CurrentScreen().height(), rgb);
    }

    TestPlatform tp_;
    HWND window_ = 0;
    HDC dc_ = 0;
};

}  // namespace glimra::testing
