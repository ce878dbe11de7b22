// The standard controls: styles, messages and notifications.
// WM_COMMAND from a control: wParam = its id, lParam = MAKELONG(its window, notification).
// WM_HSCROLL/WM_VSCROLL: wParam = request, lParam = MAKELONG(position, scroll bar window).
#pragma once

#include "types.h"
#include "user.h"

// WM_CTLCOLOR: wParam = the control's DC, lParam = MAKELONG(control, one of these); the
// parent answers the background brush and may set the DC's colours.
constexpr WORD CTLCOLOR_MSGBOX = 0;
constexpr WORD CTLCOLOR_EDIT = 1;
constexpr WORD CTLCOLOR_LISTBOX = 2;
constexpr WORD CTLCOLOR_BTN = 3;
constexpr WORD CTLCOLOR_DLG = 4;
constexpr WORD CTLCOLOR_SCROLLBAR = 5;
constexpr WORD CTLCOLOR_STATIC = 6;

// Buttons.
constexpr DWORD BS_PUSHBUTTON = 0x00;
// The button kinds up to BS_AUTORADIOBUTTON are numbers, not flags: 0x09 contains the bit of
// BS_DEFPUSHBUTTON, so a test with & against one kind also matches others. Mask out the low four
// bits and compare for equality.
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_3STATE = 0x05;
constexpr DWORD BS_AUTO3STATE = 0x06;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
// A flag above the kind numbers, to be combined with one of them: a check box with its text on the
// left is 0x02 | 0x20 = 0x22.
constexpr DWORD BS_LEFTTEXT = 0x20;
// The messages of the control classes start again from WM_USER, so a number means something only
// together with the class of the window it is sent to. 0x0400 is BM_GETCHECK, STM_SETICON,
// EM_GETSEL or CB_GETEDITSEL.
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_GETSTATE = WM_USER + 2;
constexpr UINT BM_SETSTATE = WM_USER + 3;
constexpr UINT BM_SETSTYLE = WM_USER + 4;
// BM_GETSTATE: the check in the low two bits, then these.
constexpr WORD BST_PUSHED = 0x0004;
// A checked button that has the focus answers 0x0001 | 0x0008 = 0x0009; mask with 3 before
// comparing the check.
constexpr WORD BST_FOCUS = 0x0008;
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_DOUBLECLICKED = 5;

// Static controls.
constexpr DWORD SS_LEFT = 0x00;
// These too are numbers up to SS_LEFTNOWORDWRAP: SS_ICON (3) is not SS_CENTER and SS_RIGHT
// together. SS_NOPREFIX lies above them and may be added to one.
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr UINT STM_SETICON = WM_USER + 0;
constexpr UINT STM_GETICON = WM_USER + 1;

// Edit controls.
constexpr DWORD ES_LEFT = 0x0000;
// Alignment sits in the low two bits. ES_LEFT is zero and cannot be found with &; it is what
// remains when neither of the other two is set.
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr UINT EM_GETSEL = WM_USER + 0;
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr UINT EM_GETMODIFY = WM_USER + 8;
constexpr UINT EM_SETMODIFY = WM_USER + 9;
constexpr UINT EM_GETLINECOUNT = WM_USER + 10;
constexpr UINT EM_LINEINDEX = WM_USER + 11;
constexpr UINT EM_LINELENGTH = WM_USER + 17;
constexpr UINT EM_REPLACESEL = WM_USER + 18;
constexpr UINT EM_GETLINE = WM_USER + 20;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
constexpr UINT EM_SETPASSWORDCHAR = WM_USER + 28;
constexpr UINT EM_SETREADONLY = WM_USER + 31;
constexpr WORD EN_SETFOCUS = 0x0100;
// Notifications travel in the high word of WM_COMMAND's lParam: EN_CHANGE from window 0x0012
// arrives as 0x03000012.
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;
constexpr WORD EN_HSCROLL = 0x0601;
constexpr WORD EN_VSCROLL = 0x0602;
// Copy and cut, which a password box refuses.
constexpr UINT WM_CUT = 0x0300;
// The editing messages lie below WM_USER, so unlike the EM_ numbers they mean the same to a window
// of whatever class.
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;

// Scroll bars.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr int SB_HORZ = 0;
// SB_HORZ and SB_VERT name the bars in a window's own frame; SB_CTL says that the window passed is
// itself a scroll bar control.
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr WPARAM SB_LINEUP = 0;
// The horizontal names repeat the vertical numbers, so one switch cannot hold both SB_LINEUP and
// SB_LINELEFT as cases. WM_HSCROLL or WM_VSCROLL tells the direction.
constexpr WPARAM SB_LINELEFT = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_LINERIGHT = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGELEFT = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_PAGERIGHT = 3;
// The position comes back through a 16-bit word. Where the range goes below zero, cast it to
// INT16: -5 is read by LOWORD as 65531.
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_LEFT = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_RIGHT = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// Combo boxes.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
// The value 3 is a kind of its own, not CBS_SIMPLE with CBS_DROPDOWN; compare style & 3 with the
// three kinds.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr UINT CB_GETEDITSEL = WM_USER + 0;
constexpr UINT CB_LIMITTEXT = WM_USER + 1;
constexpr UINT CB_SETEDITSEL = WM_USER + 2;
constexpr UINT CB_ADDSTRING = WM_USER + 3;
constexpr UINT CB_DELETESTRING = WM_USER + 4;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_INSERTSTRING = WM_USER + 10;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_FINDSTRING = WM_USER + 12;
constexpr UINT CB_SELECTSTRING = WM_USER + 13;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
constexpr LRESULT CB_OKAY = 0;
// Failures are negative, since 0 is a valid index. Keep the answer signed: in a WORD, -1 becomes
// 65535 and looks like an index.
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;
constexpr WORD CBN_SELCHANGE = 1;
// Notification numbers are shared between classes as well: 5 is CBN_EDITCHANGE here and
// BN_DOUBLECLICKED from a button. Look at the control's id before the notification.
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;

// List boxes (the combo box's list).
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr UINT LB_ADDSTRING = WM_USER + 1;
// The LB_ and CB_ numbers do not run in parallel. CB_ADDSTRING (WM_USER + 3) sent to a list box is
// LB_DELETESTRING, and LB_ADDSTRING (WM_USER + 1) sent to a combo box is CB_LIMITTEXT.
constexpr UINT LB_INSERTSTRING = WM_USER + 2;
constexpr UINT LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
constexpr UINT LB_FINDSTRING = WM_USER + 16;
constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
constexpr LRESULT LB_ERR = -1;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

// Scroll bar services.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
void GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
