// The host's events as the emulated system receives them: keys with the characters they
// type, the pointer through the window's scaling, the echo of the platform's own cursor
// moves, focus and close requests. SDL events are made by hand; no display needed.
#include <gtest/gtest.h>

#ifdef GLIMRA_HAVE_SDL

#include <win31.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/sdl/input_translator.h"

namespace glimra {
namespace {

using Kind = InputEvent::Kind;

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
        case Kind::KeyDown: text += "down " + std::to_string(e.vk) + " char " + std::to_string(e.character); break;
        case Kind::KeyUp: text += "up " + std::to_string(e.vk); break;
        case Kind::MouseMove: text += "move " + std::to_string(e.x) + "," + std::to_string(e.y); break;
        case Kind::ButtonDown: text += "press " + std::to_string(static_cast<int>(e.button)); break;
        case Kind::ButtonUp: text += "release " + std::to_string(static_cast<int>(e.button)); break;
        case Kind::FocusLost: text += "focus lost"; break;
        case Kind::FocusGained: text += "focus gained"; break;
        case Kind::Wheel: text += "wheel " + std::to_string(e.delta); break;
        case Kind::CloseRequest: text += "close"; break;
        }
        text += "\n";
    }
    return text;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = modifiers;
    return e;
}
SDL_Event Down(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
    return Key(SDL_KEYDOWN, key, scancode, modifiers);
}
SDL_Event Up(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
    return Key(SDL_KEYUP, key, scancode, modifiers);
}
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}
SDL_Event Motion(int x, int y, Uint32 ticks = 0, Uint32 window = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    e.motion.timestamp = ticks;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    return e;
}
SDL_Event Window(Uint8 what, Uint32 window = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = what;
    return e;
}

InputEvent KeyDownOf(std::uint16_t vk, unsigned char character) {
    InputEvent e{Kind::KeyDown};
    e.vk = vk;
    e.character = character;
    return e;
}
InputEvent KeyUpOf(std::uint16_t vk) {
    InputEvent e{Kind::KeyUp};
    e.vk = vk;
    return e;
}
InputEvent MoveTo(int x, int y) {
    InputEvent e{Kind::MouseMove};
    e.x = x;
    e.y = y;
    return e;
}
SDL_Event Wheel(int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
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
    void feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) translator.translate(e, sink);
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
    feed({Down(SDLK_a, SDL_SCANCODE_A), Text("a"), Up(SDLK_a, SDL_SCANCODE_A)});
    expectEvents({KeyDownOf('A', 'a'), KeyUpOf('A')});

    // Shift comes first as a key of its own; the letter then types the capital.
    feed({Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), Down(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT),
          Text("A"), Up(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT), Up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)});
    expectEvents({KeyDownOf(VK_SHIFT, 0), KeyDownOf('A', 'A'), KeyUpOf('A'), KeyUpOf(VK_SHIFT)});

    // Text in UTF-8 reaches the module in the Windows character set.
    feed({Down(0xE9, SDL_SCANCODE_2), Text("\xC3\xA9")});
    expectEvents({KeyDownOf('2', 0xE9)});
}

TEST_F(TranslatorTest, KeysWithoutTextGetTheirControlCharacter) {
    feed({Down(SDLK_RETURN, SDL_SCANCODE_RETURN), Up(SDLK_RETURN, SDL_SCANCODE_RETURN)});
    expectEvents({KeyDownOf(VK_RETURN, 0x0D), KeyUpOf(VK_RETURN)});

    // Held back at the end of a batch, a key down still goes out.
    feed({Down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)});
    expectEvents({KeyDownOf(VK_ESCAPE, 0x1B)});

    // Ctrl+C: the Ctrl key down is sent when the next key comes, without text.
    feed({Down(SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL), Down(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL)});
    expectEvents({KeyDownOf(VK_CONTROL, 0), KeyDownOf('C', 0x03)});
}

TEST_F(TranslatorTest, TextGoesOnlyWithTheKeyDownJustBeforeIt) {
    // An input method's text with no key down before it is dropped.
    feed({Text("x")});
    expectEvents({});

    // Only one character goes with a key down; a key down already sent takes none.
    feed({Down(SDLK_a, SDL_SCANCODE_A), Text("ab"), Text("c")});
    expectEvents({KeyDownOf('A', 'a')});

    // Text the character set cannot hold leaves the key down without a character.
    feed({Down(SDLK_a, SDL_SCANCODE_A), Text("\xE6\x97\xA5")});
    expectEvents({KeyDownOf('A', 0)});

    // A key no PC keyboard had is dropped, its text with it.
    feed({Down(SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY), Text("p"), Up(SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY)});
    expectEvents({});

    // A key down held back goes out before whatever event comes next.
    feed({Down(SDLK_b, SDL_SCANCODE_B), Motion(10, 10), Text("b")});
    expectEvents({KeyDownOf('B', 0), MoveTo(10, 10)});
}

TEST_F(TranslatorTest, KeyUpMatchesItsKeyDownWhenNumLockChangedInBetween) {
    feed({Down(SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NUM), Text("1"), Up(SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NONE)});
    expectEvents({KeyDownOf(VK_NUMPAD0 + 1, '1'), KeyUpOf(VK_NUMPAD0 + 1)});

    // A release whose press came before the run is still a release.
    feed({Up(SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NONE)});
    expectEvents({KeyUpOf(VK_END)});
}

TEST_F(TranslatorTest, AltF4IsKeysNotAQuit) {
    feed({Down(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), Down(SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT),
          Up(SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT), Up(SDLK_LALT, SDL_SCANCODE_LALT)});
    expectEvents({KeyDownOf(VK_MENU, 0), KeyDownOf(VK_F4, 0), KeyUpOf(VK_F4), KeyUpOf(VK_MENU)});
}

TEST_F(TranslatorTest, PointerMovesAreAbsoluteAndSentOncePerPixel) {
    feed({Motion(10, 20), Motion(10, 20), Motion(11, 20), Motion(-4, 900)});
    expectEvents({MoveTo(10, 20), MoveTo(11, 20), MoveTo(0, 479)});

    // Resting where the cursor starts is no move.
    InputTranslator resting(Viewport(640, 480, 640, 480), {320, 240});
    resting.translate(Motion(320, 240), sink);
    expectEvents({});
}

TEST_F(TranslatorTest, PointerMovesGoThroughTheWindowsScaling) {
    // The screen shown twice its size, centred in a wider window: 1280 x 960 from x = 320.
    translator.setViewport(Viewport(640, 480, 1920, 960));
    feed({Motion(320, 0), Motion(321, 1), Motion(323, 3), Motion(1599, 959), Motion(100, 100), Motion(1900, 500)});
    expectEvents({MoveTo(0, 0), MoveTo(1, 1), MoveTo(639, 479), MoveTo(0, 50), MoveTo(639, 250)});
}

TEST_F(TranslatorTest, EachMonitorsWindowPlacesThePointerThroughItsOwnViewport) {
    // Window 1 shows the left half of a 1280 x 480 screen spanned over two monitors,
    // window 2 the right half.
    translator.setViewport(1, Viewport::placed(1280, 480, 0, 0, 1280, 480));
    translator.setViewport(2, Viewport::placed(1280, 480, -640, 0, 1280, 480));
    feed({Motion(10, 20, 0, 1), Motion(10, 20, 0, 2), Motion(639, 479, 0, 1)});
    expectEvents({MoveTo(10, 20), MoveTo(650, 20), MoveTo(639, 479)});

    // A warp's echo is told by its window too: the same place in the other window is a move.
    translator.warped({700, 100}, ScreenPoint{60, 100}, 1000, 2);
    feed({Motion(60, 100, 1001, 1), Motion(60, 100, 1002, 2)});
    expectEvents({MoveTo(60, 100)});
    EXPECT_EQ(translator.cursor(), (ScreenPoint{60, 100})) << "the echo moved nothing";

    // A window it knows no more goes through the viewport of the screen as a whole.
    translator.forgetWindow(2);
    feed({Motion(5, 5, 2000, 2)});
    expectEvents({MoveTo(5, 5)});
}

TEST_F(TranslatorTest, TheFocusGoingToAnotherOfTheRunsWindowsIsNoLoss) {
    feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED, 1), Window(SDL_WINDOWEVENT_FOCUS_LOST, 1),
          Window(SDL_WINDOWEVENT_ENTER, 2), Window(SDL_WINDOWEVENT_FOCUS_GAINED, 2)});
    expectEvents({});
    EXPECT_TRUE(translator.focused());

    // Lost to another program: told once the events of the moment are read.
    feed({Window(SDL_WINDOWEVENT_FOCUS_LOST, 2)});
    expectEvents({InputEvent{Kind::FocusLost}});
    EXPECT_FALSE(translator.focused());
    feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED, 1)});
    expectEvents({InputEvent{Kind::FocusGained}});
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
    expectEvents({MoveTo(105, 99), MoveTo(101, 101)});
}

TEST_F(TranslatorTest, AWarpWhoseEchoNeverCameStopsWaitingForIt) {
    translator.warped({50, 50}, ScreenPoint{50, 50}, 1000);
    translator.warped({60, 60}, ScreenPoint{60, 60}, 1000);
    // The second warp's motion comes, the first one's never does; later the user goes
    // to the first place.
    feed({Motion(60, 60, 1001), Motion(50, 50, 1500)});
    expectEvents({MoveTo(50, 50)});

    // A motion to a warp's place long after the warp is the user's.
    translator.warped({70, 70}, ScreenPoint{70, 70}, 2000);
    feed({Motion(80, 80, 2001), Motion(70, 70, 3500)});
    expectEvents({MoveTo(80, 80), MoveTo(70, 70)});
}

TEST_F(TranslatorTest, AWarpToThePointersPlaceExpectsNoEcho) {
    feed({Motion(30, 30, 10)});
    expectEvents({MoveTo(30, 30)});
    // The cursor goes elsewhere in the emulated system only (the window was hidden), then
    // back to where the pointer is: no motion will come, so a later real move there counts.
    translator.warped({200, 200}, std::nullopt, 20);
    translator.warped({30, 30}, ScreenPoint{30, 30}, 30);
    feed({Motion(31, 30, 40), Motion(30, 30, 50)});
    expectEvents({MoveTo(31, 30), MoveTo(30, 30)});
}

TEST_F(TranslatorTest, Buttons) {
    feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1)});
    using B = InputEvent::Button;
    expectEvents({ButtonOf(Kind::ButtonDown, B::Left), ButtonOf(Kind::ButtonUp, B::Left),
                  ButtonOf(Kind::ButtonDown, B::Right), ButtonOf(Kind::ButtonUp, B::Right),
                  ButtonOf(Kind::ButtonDown, B::Middle), ButtonOf(Kind::ButtonUp, B::Middle)});
}

// A notch is WHEEL_DELTA, away from the user positive whichever way the desktop's
// "natural scrolling" flips the numbers; a turn only sideways is no wheel message.
TEST_F(TranslatorTest, WheelTurnsInNotchesOfTheEmulatedSystem) {
    feed({Wheel(0, 1), Wheel(0, -2), Wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED), Wheel(3, 0)});
    expectEvents({WheelOf(WHEEL_DELTA), WheelOf(-2 * WHEEL_DELTA), WheelOf(-WHEEL_DELTA)});
}

TEST_F(TranslatorTest, FocusChangesAndCloseRequests) {
    // The run starts with the focus: the window's first gain changes nothing.
    feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_FOCUS_LOST),
          Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
          Window(SDL_WINDOWEVENT_EXPOSED)});
    expectEvents({InputEvent{Kind::FocusLost}, InputEvent{Kind::FocusGained}});

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed({Window(SDL_WINDOWEVENT_CLOSE), quit});
    expectEvents({InputEvent{Kind::CloseRequest}, InputEvent{Kind::CloseRequest}});
}

}  // namespace
}  // namespace glimra

#else

TEST(SdlInput, NeedsTheSdlBackend) { GTEST_SKIP() << "built without the SDL backend"; }

#endif
