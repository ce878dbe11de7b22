// The setup dialog's template, as the resource compiler would have stored it. The control
// order is also the tab order.
#include "resources/dialog_setup.h"

namespace {

// DS_SETFONT goes with the 8-point "Helv" in SetupTemplate. Positions and sizes are dialog units
// scaled from that font, so another font resizes the whole dialog.
constexpr DWORD SetupDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
// Disabled, so nobody can type into a number box; its number changes only when the program sets
// it.
constexpr DWORD NumberBox = Child | ES_LEFT | WS_BORDER | WS_DISABLED;
constexpr DWORD Bar = Child | SBS_HORZ;
// Windows clears the other automatic radio buttons of the same group. That group runs from the
// WS_GROUP on OK to the one on the "Image Duration" label and so holds all five effects; a
// WS_GROUP between them would split the choice in two.
constexpr DWORD Radio = Child | BS_AUTORADIOBUTTON;
// Right-aligned text ends at 6 + 60 = 66, four units short of the bars at 70.
constexpr DWORD Label = Child | SS_RIGHT;

// Each item gives x, y, width and height after its style; the id -1 marks controls that no code
// needs to address. Arrow keys follow the item order, so they go from Fade (y 34) to Random (y 91)
// before Smooth (y 53). The combo box's height of 132 includes its dropped-down list, which is why
// 111 + 132 may exceed the dialog's height of 187.
const DIALOGITEM SetupItems[] = {
    {IDC_SPEED_BOX, "EDIT", nullptr, NumberBox, 152, 32, 26, 12},
    {IDC_GRADIENT_BOX, "EDIT", nullptr, NumberBox, 152, 48, 26, 12},
    {IDC_IMAGE_DURATION_BOX, "EDIT", nullptr, NumberBox | ES_AUTOHSCROLL, 152, 64, 26, 12},
    {IDOK, "BUTTON", "OK", Child | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 239, 6, 46, 26},
    {IDCANCEL, "BUTTON", "Cancel", Child | BS_PUSHBUTTON | WS_TABSTOP, 239, 36, 46, 26},
    {IDC_SPEED_BAR, "SCROLLBAR", nullptr, Bar, 70, 32, 78, 12},
    {IDC_GRADIENT_BAR, "SCROLLBAR", nullptr, Bar, 70, 48, 78, 12},
    {IDC_IMAGE_DURATION_BAR, "SCROLLBAR", nullptr, Bar, 70, 64, 78, 12},
    {-1, "BUTTON", "Control Settings", Child | BS_GROUPBOX, 4, 2, 180, 96},
    {-1, "BUTTON", "Password Options", Child | BS_GROUPBOX, 188, 136, 97, 47},
    {IDC_SET_PASSWORD, "BUTTON", "&Set Password...", Child | BS_PUSHBUTTON | WS_TABSTOP, 193, 163,
     86, 15},
    {IDC_PASSWORD_PROTECTED, "BUTTON", "&Password Protected", Child | BS_AUTOCHECKBOX | WS_TABSTOP,
     195, 145, 77, 16},
    {IDC_ROUGHNESS_BOX, "EDIT", nullptr, NumberBox, 152, 16, 26, 12},
    {IDC_ROUGHNESS_BAR, "SCROLLBAR", nullptr, Bar, 70, 16, 78, 12},
    {IDC_PALETTE_DURATION_BOX, "EDIT", nullptr, NumberBox | ES_AUTOHSCROLL, 152, 80, 26, 12},
    {IDC_PALETTE_DURATION_BAR, "SCROLLBAR", nullptr, Bar, 70, 80, 78, 12},
    {-1, "BUTTON", "Effects", Child | BS_GROUPBOX, 188, 2, 48, 130},
    {IDC_RAMP, "BUTTON", "Ramp", Radio, 194, 15, 40, 16},
    {IDC_FADE, "BUTTON", "Fade", Radio, 194, 34, 40, 16},
    {IDC_RANDOM, "BUTTON", "Random", Radio, 194, 91, 40, 16},
    {IDC_SMOOTH, "BUTTON", "Smooth", Radio, 194, 53, 40, 16},
    {IDC_COARSE, "BUTTON", "Coarse", Radio, 194, 72, 40, 16},
    {IDC_SHIFTED, "BUTTON", "Shifted", Child | BS_AUTOCHECKBOX | WS_TABSTOP, 194, 110, 38, 13},
    {IDC_SELECTIONS, "COMBOBOX", nullptr, Child | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP,
     9, 111, 170, 132},
    {-1, "BUTTON", "Save/Restore Control Settings", Child | BS_GROUPBOX, 4, 98, 180, 49},
    {IDC_SAVE_SELECTION, "BUTTON", "Save Selection", Child | BS_PUSHBUTTON | WS_TABSTOP, 9, 129, 84,
     12},
    {IDC_VIDEO_NOTE, "EDIT", nullptr, Child | ES_LEFT | ES_MULTILINE | ES_READONLY | WS_BORDER, 3,
     152, 180, 31},
    {IDC_DELETE_SELECTION, "BUTTON", "Delete Selection", Child | BS_PUSHBUTTON | WS_TABSTOP, 96,
     129, 84, 12},
    {-1, "STATIC", "Roughness", Label, 6, 17, 60, 12},
    {-1, "STATIC", "Animation Speed", Label, 6, 33, 60, 12},
    {-1, "STATIC", "Color Gradient", Label, 6, 49, 60, 12},
    {-1, "STATIC", "Image Duration", Label | WS_GROUP, 6, 65, 60, 12},
    {-1, "STATIC", "Palette Duration", Label | WS_GROUP, 6, 81, 60, 12},
};

}  // namespace

// clang-format off
const DIALOGRESOURCE SetupTemplate = {
    IDD_SETUP, SetupDialogStyle, 34, 32, 289, 187, "Glimra Setup",
    8, "Helv", SetupItems, sizeof(SetupItems) / sizeof(SetupItems[0]),
};
// clang-format on
