// The setup dialog's template and the ids of its controls.
#pragma once

#include <win31.h>

constexpr UINT IDD_SETUP = 2003;

// The number boxes, each showing its scroll bar's position.
constexpr int IDC_ROUGHNESS_BOX = 104;
constexpr int IDC_SPEED_BOX = 102;
constexpr int IDC_GRADIENT_BOX = 103;
constexpr int IDC_IMAGE_DURATION_BOX = 1005;
constexpr int IDC_PALETTE_DURATION_BOX = 1006;

// The scroll bars of the five numeric settings.
constexpr int IDC_ROUGHNESS_BAR = 1010;
constexpr int IDC_SPEED_BAR = 1007;
constexpr int IDC_GRADIENT_BAR = 1008;
constexpr int IDC_IMAGE_DURATION_BAR = 1009;
constexpr int IDC_PALETTE_DURATION_BAR = 1011;

// The palette effects.
constexpr int IDC_RAMP = 1012;
constexpr int IDC_FADE = 1013;
constexpr int IDC_RANDOM = 1014;
constexpr int IDC_SMOOTH = 1016;
constexpr int IDC_COARSE = 1017;
constexpr int IDC_SHIFTED = 1018;

// Presets and saved selections.
constexpr int IDC_SELECTIONS = 1019;
constexpr int IDC_SAVE_SELECTION = 1021;
constexpr int IDC_DELETE_SELECTION = 1023;

// Password options and the video-mode note.
constexpr int IDC_PASSWORD_PROTECTED = 108;
constexpr int IDC_SET_PASSWORD = 109;
constexpr int IDC_VIDEO_NOTE = 1022;

extern const DIALOGRESOURCE SetupTemplate;
