#include "support/runtime/runtime_test.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <gmock/gmock.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

// Last, for its macros; a build without X has no window to put on.
#if __has_include(<X11/Xlib.h>)
#define QM_TESTS_X 1
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace qm {
namespace {

using testing::ElementsAre;
using Phase = PointerInput::Phase;
using InputTest = test::RuntimeTest;

TEST_F(InputTest, APressedPointerMovesOnlyOnceItHasTravelled) {
    std::vector<Phase> phases;
    input().pointer.connect(scope(), [&](const PointerInput& event) { phases.push_back(event.phase); });
    input().move({10, 10});
    input().press({10, 10});
    input().move({12, 12});
    input().move({50, 50}, 1);
    input().move({20, 10});
    input().move({11, 10});
    input().release({11, 10});
    input().release({11, 10});
    EXPECT_THAT(phases, ElementsAre(Phase::HOVER, Phase::BEGAN, Phase::MOVED, Phase::MOVED, Phase::ENDED));
}

TEST_F(InputTest, EscapeComesUpAsTheKeyItWentDownAs) {
    std::vector<int> codes;
    const auto note = [&](const KeyInput& key) { codes.push_back(key.code); };
    input().keyDown.connect(scope(), note);
    input().keyUp.connect(scope(), note);
    for (const bool isBackAfterwards : {false, true}) {
        input().pressKey({Key::ESCAPE});
        input().setEscapeIsBack(isBackAfterwards);
        input().releaseKey({Key::ESCAPE});
    }
    EXPECT_THAT(codes, ElementsAre(Key::BACK, Key::BACK, Key::ESCAPE, Key::ESCAPE));
}

class WindowTest : public test::RuntimeTest {
protected:
    WindowTest() : RuntimeTest({.kind = WindowKind::OFFSCREEN, .size = {300, 400}}) {}

    void deliver(SDL_Event event) {
        SDL_PushEvent(&event);
        runFrames();
    }
};

TEST_F(WindowTest, DrawsWithAContextThatCanBeLost) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(glIsTexture(texture));
    window().loseContext();
    EXPECT_FALSE(glIsTexture(texture));

    std::array<std::uint8_t, 4> pixel{};
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glReadPixels(299, 399, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_THAT(pixel, ElementsAre(255, 0, 0, 255));
}

TEST_F(WindowTest, AResizedWindowKeepsTheScreenAndMapsThePointerIntoIt) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 800);
    EXPECT_EQ(window().screenSize(), (PixelSize{300, 400}));
    EXPECT_EQ(window().viewport(), Rect(200, 0, 600, 800));

    Point pressed;
    input().pointer.connect(scope(), [&](const PointerInput& event) { pressed = event.position; });
    deliver(
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 500, .y = 200}});
    EXPECT_EQ(pressed, Point(150, 100));
}

TEST_F(WindowTest, TranslatesKeysPastingAndMinimising) {
    std::string heard;
    input().keyDown.connect(scope(), [&](const KeyInput& key) { heard += fmt::format("{}:{} ", key.code, key.ctrl); });
    input().text.connect(scope(), [&](const std::string& text) { heard += text; });
    window().deactivated.connect(scope(), [&] { heard += " away"; });
    window().activated.connect(scope(), [&] { heard += " back"; });
    runFrames();
    window().setClipboardText("pasted");
    window().setTextEntry(true);

    deliver({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_X1, .state = SDL_PRESSED}});
    const SDL_Keysym cyrillicV{.scancode = SDL_SCANCODE_V, .sym = 0x43C, .mod = KMOD_LCTRL};
    deliver({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = cyrillicV}});
    deliver({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}});
    deliver({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_RESTORED}});
    EXPECT_EQ(heard, "16777238:false 86:true pasted away back");
}

// A player may choose SDL's offscreen driver from the environment, as the tests do, for a window that is not asked to
// be off screen: its buffer keeps the last picture all the same, so that only what changes needs drawing again.
class WindowOnOffscreenDriver : public test::RuntimeTest {
protected:
    WindowOnOffscreenDriver() : RuntimeTest({.kind = WindowKind::DESKTOP, .size = {300, 400}}) {}
};

TEST_F(WindowOnOffscreenDriver, KeepsThePictureBetweenPresents) {
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    EXPECT_EQ(window().bufferAge(), 0);
    window().present();
    EXPECT_EQ(window().bufferAge(), 1);
}

#ifdef QM_TESTS_X

/// An X server of its own for one test, on a display number that it chooses, which is DISPLAY meanwhile.
class VirtualScreen {
public:
    VirtualScreen() {
        const char* server = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(server)) return;
        int ends[2];
        if (pipe(ends) != 0) return;
        const std::string told = std::to_string(ends[1]);
        const char* words[] = {server,       "-displayfd", told.c_str(), "-screen", "0",
                               "640x480x24", "-nolisten",  "tcp",        nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&_id, server, &actions, nullptr, const_cast<char**>(words), environ) != 0) _id = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (FILE* read = fdopen(ends[0], "r")) {
            int number = -1;
            if (_id != 0 && fscanf(read, "%d", &number) == 1) _name = ":" + std::to_string(number);
            fclose(read);
        } else {
            close(ends[0]);
        }
        if (_name.empty()) return;
        for (const char* variable : {"DISPLAY", "SDL_VIDEODRIVER"}) {
            if (const char* value = getenv(variable)) _former.emplace_back(variable, value);
        }
        setenv("DISPLAY", _name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER); // which a window off screen may have set before
    }
    VirtualScreen(const VirtualScreen&) = delete;
    ~VirtualScreen() {
        if (!_name.empty()) {
            unsetenv("DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            for (const auto& [variable, value] : _former) setenv(variable.c_str(), value.c_str(), 1);
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        }
        if (_id != 0) {
            kill(_id, SIGTERM);
            waitpid(_id, nullptr, 0);
        }
    }

    bool ready() const { return !_name.empty(); }

private:
    pid_t _id = 0;
    std::string _name;
    std::vector<std::pair<std::string, std::string>> _former;
};

/// The colour of a pixel that the X server shows in the window, as 0xRRGGBB.
unsigned long shownPixel(int x, int y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info) || info.subsystem != SDL_SYSWM_X11) return ~0UL;
    ::Display* server = info.info.x11.display;
    XSync(server, False);
    XImage* image = XGetImage(server, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0UL;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

void fill(float red, float green, float blue, const std::optional<SDL_Rect>& area = std::nullopt) {
    if (area) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area->x, 400 - area->y - area->h, area->w, area->h);
    }
    glClearColor(red, green, blue, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// A software driver on X would send every pixel of the window at each swap: a present of a part sends that part
// alone, the right way up and in its colours, and the buffer keeps the rest as it was drawn.
TEST(WindowOnXServer, PresentsOnlyTheChangedPart) {
    const VirtualScreen screen;
    ASSERT_TRUE(screen.ready()) << "Xvfb, which the setup installs, gave no display";
    const test::TestRuntime runtime({.kind = WindowKind::DESKTOP, .size = {300, 400}});
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    fill(1, 0, 0);
    window().present();
    EXPECT_EQ(shownPixel(5, 5), 0xff0000UL);
    ASSERT_EQ(window().bufferAge(), 1) << "the software driver keeps its buffer between swaps";

    // Draws a part in a colour and presents a rectangle.
    const auto presentPart = [](float red, float green, float blue, SDL_Rect drawn, Rect presented) {
        fill(red, green, blue, drawn);
        window().present(std::span(&presented, 1));
    };
    // Blue everywhere in the buffer, of which only the green part is presented.
    fill(0, 0, 1);
    presentPart(0, 1, 0, {10, 20, 30, 40}, Rect(10, 20, 30, 40));
    EXPECT_EQ(shownPixel(10, 20), 0x00ff00UL);
    EXPECT_EQ(shownPixel(39, 59), 0x00ff00UL);
    EXPECT_EQ(shownPixel(40, 60), 0xff0000UL);
    EXPECT_EQ(shownPixel(9, 20), 0xff0000UL);
    EXPECT_EQ(window().bufferAge(), 1);

    // A part that strays beyond the window's corner puts what lies inside.
    presentPart(1, 1, 0, {280, 380, 20, 20}, Rect(280, 380, 100, 100));
    EXPECT_EQ(shownPixel(280, 380), 0xffff00UL);
    EXPECT_EQ(shownPixel(299, 399), 0xffff00UL);
    EXPECT_EQ(shownPixel(279, 399), 0xff0000UL);

    // Most of the window goes with a swap, which shows the buffer whole.
    const std::vector<Rect> most{Rect(0, 0, 300, 300)};
    window().present(most);
    EXPECT_EQ(shownPixel(5, 350), 0x0000ffUL);
}

int errorsSeen = 0;

// The window takes the X errors of its own puts, and leaves every other to the handler that was there before it.
TEST(WindowOnXServer, LeavesOtherXErrorsToTheirHandler) {
    const VirtualScreen screen;
    ASSERT_TRUE(screen.ready()) << "Xvfb, which the setup installs, gave no display";
    errorsSeen = 0;
    const XErrorHandler before = XSetErrorHandler([](::Display*, XErrorEvent*) { return ++errorsSeen, 0; });
    {
        const test::TestRuntime runtime({.kind = WindowKind::DESKTOP, .size = {300, 400}});
        fill(1, 0, 0);
        window().present();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info));
        XFreePixmap(info.info.x11.display, 0x1fffffff); // no such pixmap
        XSync(info.info.x11.display, False);
        EXPECT_EQ(errorsSeen, 1);
        // and what changed still reaches the window
        fill(0, 1, 0);
        const std::vector<Rect> part{Rect(0, 0, 10, 10)};
        window().present(part);
        EXPECT_EQ(shownPixel(5, 5), 0x00ff00UL);
    }
    XSetErrorHandler(before);
}

#endif

} // namespace
} // namespace qm
