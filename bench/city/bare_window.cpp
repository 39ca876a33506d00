// The yardstick of the benchmarks: the least that a program must do to show a frame through OpenGL ES 2, in a window of
// 768 by 1024 or of the size given after the options (`1080x1920`). With --redraw it then shows a full-screen picture
// anew 30 times a second, as a game that draws every frame in full would.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <string_view>

namespace {

void attach(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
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
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return 1;

    const GLuint program = glCreateProgram();
    attach(program, GL_VERTEX_SHADER, "attribute vec4 place; void main() { gl_Position = place; }");
    attach(program, GL_FRAGMENT_SHADER, "void main() { gl_FragColor = vec4(1.0); }");
    glLinkProgram(program);
    glUseProgram(program);
    const GLfloat corners[]{-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glEnableVertexAttribArray(0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
    glFinish();

    std::fputs("first frame\n", stderr);
    for (SDL_Event event; redraw;) {
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return 0;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(window);
        glFinish();
        SDL_Delay(1000 / 30);
    }
    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    }
    return 0;
}
