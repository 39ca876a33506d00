/*
 * Draws on a stage of 200 by 200 and checks single pixels of a screenshot against expected
 * colours. After each test it also expects OpenGL to report no error.
 */
#pragma once

#include "support/stage/stage_test.hpp"

#include <GLES2/gl2.h>

namespace qm::test {

inline constexpr Color RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF;

/// Red, green over blue, white; each quarter `side` pixels.
inline Bitmap quarters(int side) {
    // White covers the whole bitmap first, so the bottom right quarter needs no fill of its own.
    Bitmap bitmap(2 * side, 2 * side, Rgba::fromRgb(WHITE));
    bitmap.fill({0, 0, side, side}, Rgba::fromRgb(RED));
    bitmap.fill({side, 0, side, side}, Rgba::fromRgb(GREEN));
    bitmap.fill({0, side, side, side}, Rgba::fromRgb(BLUE));
    return bitmap;
}

class RenderTest : public StageTest {
protected:
    struct Probe {
        int x, y;
        Color color;
    };

    RenderTest() : StageTest({200, 200}) {}
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    // One screenshot serves all the probes, and a wrong pixel is reported by its position without
    // ending the check.
    void expectPixels(std::initializer_list<Probe> probes) {
        const Bitmap shot = screenshot();
        for (const auto& [x, y, color] : probes) EXPECT_TRUE(isColor(shot.pixel(x, y), color)) << x << ", " << y;
    }
    std::size_t framesAfterAnotherTurn() {
        runFrames();
        display().drawIfChanged();
        return display().stats().framesDrawn;
    }
};

} // namespace qm::test
