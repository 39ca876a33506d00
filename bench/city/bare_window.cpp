// The yardstick of the benchmarks: the least that a program must do to show a frame through OpenGL ES 2, in a window of
// 768 by 1024 or of the size given after the options (`1080x1920`). With --redraw it then shows a full-screen picture,
// a texture of the window's size, anew 30 times a second, as a game that draws every frame in full would.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

void attach(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
}

/// A picture with something in every pixel, so that no renderer draws it cheaper than a game's: bands of colour under
/// a fine grain.
std::vector<std::uint32_t> picture(int width, int height) {
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    std::uint32_t grain = 0x9e3779b9;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            grain = grain * 1664525 + 1013904223;
            const auto noise = (grain >> 24) & 0x1f;
            const auto red = (x * 255 / width + noise) & 0xff, green = (y * 255 / height + noise) & 0xff;
            const auto blue = ((x + y) * 4 + noise) & 0xff;
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 0xff000000u | blue << 16 | green << 8 | red;
        }
    }
    return pixels;
}

} // namespace

int main(int count, char** words) {
    bool redraw = false;
    int width = 768, height = 1024;
    for (int word = 1; word < count; ++word) {
        const std::string_view text = words[word];
        if (text == "--redraw") {
            redraw = true;
        } else if (std::sscanf(words[word], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "bare_window [--redraw] [WIDTHxHEIGHT]: not understood: %s\n", words[word]);
            return 2;
        }
    }
    // As the client asks for its context, so that both present their pictures the same way.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    SDL_GL_SetSwapInterval(0);

    const GLuint program = glCreateProgram();
    attach(program, GL_VERTEX_SHADER,
           "attribute vec4 place; varying vec2 spot; "
           "void main() { gl_Position = place; spot = place.xy * vec2(0.5, -0.5) + 0.5; }");
    attach(program, GL_FRAGMENT_SHADER,
           "precision mediump float; uniform sampler2D picture; uniform float shown; varying vec2 spot; "
           "void main() { gl_FragColor = mix(vec4(1.0), texture2D(picture, spot), shown); }");
    glBindAttribLocation(program, 0, "place");
    glLinkProgram(program);
    glUseProgram(program);
    const GLfloat corners[]{-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glEnableVertexAttribArray(0);
    // The first frame is as little as can be: a third of the window in white.
    glUniform1f(glGetUniformLocation(program, "shown"), 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
    glFinish();
    std::fputs("first frame\n", stderr);

    if (redraw) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
        for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
        const auto pixels = picture(width, height);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glUniform1f(glGetUniformLocation(program, "shown"), 1);
        std::fputs("redrawing\n", stderr);
    }
    // Paced from the first of these frames, not from one another, so that thirty are a second.
    const Uint64 start = SDL_GetTicks64();
    for (Uint64 frame = 1; redraw; ++frame) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) return 0;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(window);
        glFinish();
        const Uint64 due = start + frame * 1000 / 30, now = SDL_GetTicks64();
        if (due > now) SDL_Delay(Uint32(due - now));
    }
    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    }
    return 0;
}
