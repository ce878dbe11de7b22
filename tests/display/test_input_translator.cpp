// The host's events as the emulated system receives them: keys with the characters they
// type, the pointer through the window's scaling, the echo of the platform's own cursor
// moves, focus and close requests. The host's events are made by hand.
#include <gtest/gtest.h>

#include <win31.h>

#include <string>
#include <vector>

#include "display/shared/input_translator.h"
#include "input_events.h"

namespace glimra {
namespace {

using Kind = InputEvent::Kind;
using testing::KeyDown;
using testing::KeyUp;
using testing::MouseMove;

class Recorder : public InputSink {
public:
    void queueInput(const InputEvent& event) override { events.push_back(event); }
    std::vector<InputEvent> events;
};

// One line per event, so that a failure shows the whole sequence.
std::string Describe(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& e : events) {
        switch (e.kind) {
        case Kind::KeyDown:
            text += "down " + std::to_string(e.vk) + " char " + std::to_string(e.character);
            break;
        case Kind::KeyUp: text += "up " + std::to_string(e.vk); break;
        case Kind::MouseMove:
            text += "move " + std::to_string(e.x) + "," + std::to_string(e.y);
            break;
        case Kind::ButtonDown: text += "press " + std::to_string(static_cast<int>(e.button)); break;
        case Kind::ButtonUp: text += "release " + std::to_string(static_cast<int>(e.button)); break;
        case Kind::FocusLost: text += "focus lost"; break;
        case Kind::FocusGained:
            text += "focus gained";
            if (e.window != 0) text += " by " + std::to_string(e.window);
            break;
        case Kind::Wheel: text += "wheel " + std::to_string(e.delta); break;
        case Kind::CloseRequest: text += "close"; break;
        case Kind::WindowMoved:
            text += "moved " + std::to_string(e.x) + "," + std::to_string(e.y);
            break;
        }
        text += "\n";
    }
    return text;
}

using HostKind = HostEvent::Kind;
using K = KeyPosition;
namespace M = KeyModifier;

HostEvent Key(HostKind kind, KeySymbol key, KeyPosition position,
              std::uint16_t modifiers = M::None) {
    HostEvent e;
    e.kind = kind;
    e.symbol = key;
    e.position = position;
    e.modifiers = modifiers;
    return e;
}
HostEvent Down(KeySymbol key, KeyPosition position, std::uint16_t modifiers = M::None) {
    return Key(HostKind::KeyDown, key, position, modifiers);
}
HostEvent Up(KeySymbol key, KeyPosition position, std::uint16_t modifiers = M::None) {
    return Key(HostKind::KeyUp, key, position, modifiers);
}
HostEvent Text(const char* utf8) {
    HostEvent e;
    e.kind = HostKind::Text;
    e.text = utf8;
    return e;
}
HostEvent Motion(int x, int y, std::uint32_t ticks = 0, std::uint32_t window = 0) {
    HostEvent e;
    e.kind = HostKind::Motion;
    e.windowId = window;
    e.ticks = ticks;
    e.x = x;
    e.y = y;
    return e;
}
constexpr int SideButton = 4;  // the first of a mouse's side buttons

HostEvent Button(HostKind kind, int button) {
    HostEvent e;
    e.kind = kind;
    e.button = button;
    return e;
}
// A window's event; Other is one the emulated system hears nothing of (the pointer
// entering, a part of it exposed).
HostEvent Window(HostKind kind, std::uint32_t window = 0) {
    HostEvent e;
    e.kind = kind;
    e.windowId = window;
    return e;
}

HostEvent Wheel(int x, int y, bool flipped = false) {
    HostEvent e;
    e.kind = HostKind::Wheel;
    e.x = x;
    e.y = y;
    e.flipped = flipped;
    return e;
}
InputEvent WheelOf(int delta) {
    InputEvent e{Kind::Wheel};
    e.delta = delta;
    return e;
}
InputEvent ButtonOf(Kind kind, InputEvent::Button button) {
    InputEvent e{kind};
    e.button = button;
    return e;
}

// A 640 x 480 screen in a window of its size, the cursor at its centre.
class TranslatorTest : public ::testing::Test {
protected:
    void feed(std::initializer_list<HostEvent> events) {
        for (const HostEvent& e : events) translator.translate(e, sink);
        translator.endOfEvents(sink);
    }
    void expectEvents(const std::vector<InputEvent>& expected) {
        EXPECT_EQ(Describe(sink.events), Describe(expected));
        sink.events.clear();
    }

    InputTranslator translator{Viewport(640, 480, 640, 480), {320, 240}};
    Recorder sink;
};

TEST_F(TranslatorTest, KeyDownCarriesTheTextThatFollowsIt) {
    feed({Down('a', LetterKey('A')), Text("a"), Up('a', LetterKey('A'))});
    expectEvents({KeyDown('A', 'a'), KeyUp('A')});

    // Shift comes first as a key of its own; the letter then types the capital.
    feed({Down(NamedKey(K::LeftShift), K::LeftShift, M::LeftShift),
          Down('a', LetterKey('A'), M::LeftShift), Text("A"), Up('a', LetterKey('A'), M::LeftShift),
          Up(NamedKey(K::LeftShift), K::LeftShift)});
    expectEvents({KeyDown(VK_SHIFT, 0), KeyDown('A', 'A'), KeyUp('A'), KeyUp(VK_SHIFT)});

    // Text in UTF-8 reaches the module in the Windows character set.
    feed({Down(0xE9, DigitKey('2')), Text("\xC3\xA9")});
    expectEvents({KeyDown('2', 0xE9)});
}

TEST_F(TranslatorTest, KeysWithoutTextGetTheirControlCharacter) {
    feed({Down('\r', K::Return), Up('\r', K::Return)});
    expectEvents({KeyDown(VK_RETURN, 0x0D), KeyUp(VK_RETURN)});

    // Held back at the end of a batch, a key down still goes out.
    feed({Down(0x1B, K::Escape)});
    expectEvents({KeyDown(VK_ESCAPE, 0x1B)});

    // Ctrl+C: the Ctrl key down is sent when the next key comes, without text.
    feed({Down(NamedKey(K::LeftCtrl), K::LeftCtrl, M::LeftCtrl),
          Down('c', LetterKey('C'), M::LeftCtrl)});
    expectEvents({KeyDown(VK_CONTROL, 0), KeyDown('C', 0x03)});
}

TEST_F(TranslatorTest, TextGoesOnlyWithTheKeyDownJustBeforeIt) {
    // An input method's text with no key down before it is dropped.
    feed({Text("x")});
    expectEvents({});

    // Only one character goes with a key down; a key down already sent takes none.
    feed({Down('a', LetterKey('A')), Text("ab"), Text("c")});
    expectEvents({KeyDown('A', 'a')});

    // Text the character set cannot hold leaves the key down without a character.
    feed({Down('a', LetterKey('A')), Text("\xE6\x97\xA5")});
    expectEvents({KeyDown('A', 0)});

    // A key no PC keyboard had is dropped, its text with it.
    feed({Down(NamedKey(K::MediaPlay), K::MediaPlay), Text("p"),
          Up(NamedKey(K::MediaPlay), K::MediaPlay)});
    expectEvents({});

    // A key down held back goes out before whatever event comes next.
    feed({Down('b', LetterKey('B')), Motion(10, 10), Text("b")});
    expectEvents({KeyDown('B', 0), MouseMove(10, 10)});
}

TEST_F(TranslatorTest, KeyUpMatchesItsKeyDownWhenNumLockChangedInBetween) {
    feed({Down(NamedKey(K::Keypad1), K::Keypad1, M::NumLock), Text("1"),
          Up(NamedKey(K::Keypad1), K::Keypad1, M::None)});
    expectEvents({KeyDown(VK_NUMPAD0 + 1, '1'), KeyUp(VK_NUMPAD0 + 1)});

    // A release whose press came before the run is still a release.
    feed({Up(NamedKey(K::Keypad1), K::Keypad1, M::None)});
    expectEvents({KeyUp(VK_END)});
}

TEST_F(TranslatorTest, AltF4IsKeysNotAQuit) {
    feed({Down(NamedKey(K::LeftAlt), K::LeftAlt, M::LeftAlt),
          Down(NamedKey(K::F4), K::F4, M::LeftAlt), Up(NamedKey(K::F4), K::F4, M::LeftAlt),
          Up(NamedKey(K::LeftAlt), K::LeftAlt)});
    expectEvents({KeyDown(VK_MENU, 0), KeyDown(VK_F4, 0), KeyUp(VK_F4), KeyUp(VK_MENU)});
}

TEST_F(TranslatorTest, PointerMovesAreAbsoluteAndSentOncePerPixel) {
    feed({Motion(10, 20), Motion(10, 20), Motion(11, 20), Motion(-4, 900)});
    expectEvents({MouseMove(10, 20), MouseMove(11, 20), MouseMove(0, 479)});

    // Resting where the cursor starts is no move.
    InputTranslator resting(Viewport(640, 480, 640, 480), {320, 240});
    resting.translate(Motion(320, 240), sink);
    expectEvents({});
}

TEST_F(TranslatorTest, PointerMovesGoThroughTheWindowsScaling) {
    // The screen shown twice its size, centred in a wider window: 1280 x 960 from x = 320.
    translator.setViewport(Viewport(640, 480, 1920, 960));
    feed({Motion(320, 0), Motion(321, 1), Motion(323, 3), Motion(1599, 959), Motion(100, 100),
          Motion(1900, 500)});
    expectEvents({MouseMove(0, 0), MouseMove(1, 1), MouseMove(639, 479), MouseMove(0, 50),
                  MouseMove(639, 250)});
}

TEST_F(TranslatorTest, EachMonitorsWindowPlacesThePointerThroughItsOwnViewport) {
    // Window 1 shows the left half of a 1280 x 480 screen spanned over two monitors,
    // window 2 the right half.
    translator.setViewport(1, Viewport::placed(1280, 480, 0, 0, 1280, 480));
    translator.setViewport(2, Viewport::placed(1280, 480, -640, 0, 1280, 480));
    feed({Motion(10, 20, 0, 1), Motion(10, 20, 0, 2), Motion(639, 479, 0, 1)});
    expectEvents({MouseMove(10, 20), MouseMove(650, 20), MouseMove(639, 479)});

    // A warp's echo is told by its window too: the same place in the other window is a move.
    translator.warped({700, 100}, ScreenPoint{60, 100}, 1000, 2);
    feed({Motion(60, 100, 1001, 1), Motion(60, 100, 1002, 2)});
    expectEvents({MouseMove(60, 100)});
    EXPECT_EQ(translator.cursor(), (ScreenPoint{60, 100})) << "the echo moved nothing";

    // A window it knows no more goes through the viewport of the screen as a whole.
    translator.forgetWindow(2);
    feed({Motion(5, 5, 2000, 2)});
    expectEvents({MouseMove(5, 5)});
}

TEST_F(TranslatorTest, TheFocusGoingToAnotherOfTheRunsWindowsIsNoLoss) {
    feed({Window(HostKind::FocusGained, 1), Window(HostKind::FocusLost, 1),
          Window(HostKind::Other, 2), Window(HostKind::FocusGained, 2)});
    expectEvents({});
    EXPECT_TRUE(translator.focused());

    // Lost to another program: told once the events of the moment are read.
    feed({Window(HostKind::FocusLost, 2)});
    expectEvents({InputEvent{Kind::FocusLost}});
    EXPECT_FALSE(translator.focused());
    feed({Window(HostKind::FocusGained, 1)});
    expectEvents({InputEvent{Kind::FocusGained}});
}

TEST_F(TranslatorTest, TheFocusGoingToAWindowThatShowsOneOfTheModulesNamesIt) {
    // Windows 1 and 2 show the module's windows 0x51 and 0x52; window 3 a popup of its.
    translator.setFocusWindow(1, 0x51);
    translator.setFocusWindow(2, 0x52);
    InputEvent byFirst{Kind::FocusGained};
    byFirst.window = 0x51;
    InputEvent bySecond{Kind::FocusGained};
    bySecond.window = 0x52;
    feed({Window(HostKind::FocusGained, 1)});
    expectEvents({byFirst});
    feed({Window(HostKind::FocusLost, 1), Window(HostKind::FocusGained, 2)});
    expectEvents({bySecond});
    feed({Window(HostKind::FocusLost, 2), Window(HostKind::FocusGained, 3)});
    expectEvents({});
    EXPECT_TRUE(translator.focused()) << "the popup is the run's own";

    // Back from another program, by the window it came back to.
    feed({Window(HostKind::FocusLost, 3)});
    expectEvents({InputEvent{Kind::FocusLost}});
    feed({Window(HostKind::FocusGained, 2)});
    expectEvents({bySecond});
}

TEST_F(TranslatorTest, APointerFoundElsewhereIsAMoveOnceAndForgetsItsWindowPlace) {
    translator.movedTo({100, 50}, sink);
    translator.movedTo({100, 50}, sink);
    expectEvents({MouseMove(100, 50)});
    // A warp there now expects the echo of a motion, as the pointer's place in the window
    // is not known.
    translator.warped({320, 240}, ScreenPoint{320, 240}, 1000);
    feed({Motion(320, 240, 1001)});
    expectEvents({});
}

TEST_F(TranslatorTest, TheEchoOfAWarpIsNotAMove) {
    // The nudge of a button press: two warps in a row, then their two motions.
    translator.warped({101, 101}, ScreenPoint{101, 101}, 1000);
    translator.warped({101, 99}, ScreenPoint{101, 99}, 1000);
    feed({Motion(101, 101, 1002), Motion(101, 99, 1003)});
    expectEvents({});
    EXPECT_EQ(translator.cursor(), (ScreenPoint{101, 99}));

    // The user's own moves afterwards count, also back to where a warp went.
    feed({Motion(105, 99, 1010), Motion(101, 101, 1020)});
    expectEvents({MouseMove(105, 99), MouseMove(101, 101)});
}

TEST_F(TranslatorTest, ThePointerToldWhereItWasBeforeAWarpIsNotAMove) {
    // A popup (window 2) at 40, 60 over window 1 closes under a still pointer, and the
    // cursor is set elsewhere in window 1: the host still tells of the pointer's old place,
    // now in window 1's terms, before the warp's own motion.
    translator.setViewport(1, Viewport::placed(640, 480, 0, 0, 640, 480));
    translator.setViewport(2, Viewport::placed(640, 480, -40, -60, 640, 480));
    feed({Motion(10, 20, 1000, 2)});
    expectEvents({MouseMove(50, 80)});
    translator.warped({200, 30}, ScreenPoint{200, 30}, 1100, 1);
    feed({Motion(50, 80, 1101, 1), Motion(200, 30, 1102, 1)});
    expectEvents({});
    EXPECT_EQ(translator.cursor(), (ScreenPoint{200, 30}));
    // Once the warp's motion came, the old place is a place like any other.
    feed({Motion(50, 80, 1200, 1)});
    expectEvents({MouseMove(50, 80)});
}

TEST_F(TranslatorTest, AWarpWhoseEchoNeverCameStopsWaitingForIt) {
    translator.warped({50, 50}, ScreenPoint{50, 50}, 1000);
    translator.warped({60, 60}, ScreenPoint{60, 60}, 1000);
    // The second warp's motion comes, the first one's never does; later the user goes
    // to the first place.
    feed({Motion(60, 60, 1001), Motion(50, 50, 1500)});
    expectEvents({MouseMove(50, 50)});

    // A motion to a warp's place long after the warp is the user's.
    translator.warped({70, 70}, ScreenPoint{70, 70}, 2000);
    feed({Motion(80, 80, 2001), Motion(70, 70, 3500)});
    expectEvents({MouseMove(80, 80), MouseMove(70, 70)});
}

TEST_F(TranslatorTest, AWarpToThePointersPlaceExpectsNoEcho) {
    feed({Motion(30, 30, 10)});
    expectEvents({MouseMove(30, 30)});
    // The cursor goes elsewhere in the emulated system only (the window was hidden), then
    // back to where the pointer is: no motion will come, so a later real move there counts.
    translator.warped({200, 200}, std::nullopt, 20);
    translator.warped({30, 30}, ScreenPoint{30, 30}, 30);
    feed({Motion(31, 30, 40), Motion(30, 30, 50)});
    expectEvents({MouseMove(31, 30), MouseMove(30, 30)});
}

TEST_F(TranslatorTest, Buttons) {
    feed({Button(HostKind::ButtonDown, HostEvent::LeftButton),
          Button(HostKind::ButtonUp, HostEvent::LeftButton),
          Button(HostKind::ButtonDown, HostEvent::RightButton),
          Button(HostKind::ButtonUp, HostEvent::RightButton),
          Button(HostKind::ButtonDown, HostEvent::MiddleButton),
          Button(HostKind::ButtonUp, HostEvent::MiddleButton),
          Button(HostKind::ButtonDown, SideButton), Button(HostKind::ButtonUp, SideButton)});
    using B = InputEvent::Button;
    expectEvents({ButtonOf(Kind::ButtonDown, B::Left), ButtonOf(Kind::ButtonUp, B::Left),
                  ButtonOf(Kind::ButtonDown, B::Right), ButtonOf(Kind::ButtonUp, B::Right),
                  ButtonOf(Kind::ButtonDown, B::Middle), ButtonOf(Kind::ButtonUp, B::Middle)});
}

// A notch is WHEEL_DELTA, away from the user positive whichever way the desktop's
// "natural scrolling" flips the numbers; a turn only sideways is no wheel message.
TEST_F(TranslatorTest, WheelTurnsInNotchesOfTheEmulatedSystem) {
    feed({Wheel(0, 1), Wheel(0, -2), Wheel(0, 1, true), Wheel(3, 0)});
    expectEvents({WheelOf(WHEEL_DELTA), WheelOf(-2 * WHEEL_DELTA), WheelOf(-WHEEL_DELTA)});
}

TEST_F(TranslatorTest, FocusChangesAndCloseRequests) {
    // The run starts with the focus: the window's first gain changes nothing.
    feed({Window(HostKind::FocusGained), Window(HostKind::FocusLost), Window(HostKind::FocusLost),
          Window(HostKind::FocusGained), Window(HostKind::Other)});
    expectEvents({InputEvent{Kind::FocusLost}, InputEvent{Kind::FocusGained}});

    HostEvent quit;
    quit.kind = HostKind::Quit;
    feed({Window(HostKind::WindowClose), quit});
    expectEvents({InputEvent{Kind::CloseRequest}, InputEvent{Kind::CloseRequest}});
}

}  // namespace
}  // namespace glimra
