#include "support/runtime/runtime_test.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gmock/gmock.h>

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

} // namespace
} // namespace qm
