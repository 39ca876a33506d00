#pragma once

// What the drawing benchmarks of the whole client time a frame by: the real frame, and the client's own share of it
// without the graphics driver's calls. Include it from one file of a benchmark only: it stands in for those calls.

#include "platform/display/display.hpp"
#include "platform/runtime/runtime.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace qm::bench {

using RealClock = std::chrono::steady_clock;

inline double millisecondsSince(RealClock::time_point start) {
    return std::chrono::duration<double, std::milli>(RealClock::now() - start).count();
}

/// Spent in the driver's calls since the frame began.
inline double glMilliseconds = 0;

template <auto Function, class... Args>
void timeRealCall(const char* name, Args... args) {
    static const auto real = reinterpret_cast<decltype(Function)>(dlsym(RTLD_NEXT, name));
    const auto start = RealClock::now();
    real(args...);
    glMilliseconds += millisecondsSince(start);
}

inline double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

struct Frames {
    double whole = 0, own = 0; ///< medians, in ms
};

/// `before` runs ahead of each frame.
inline Frames runFrames(int count, const std::function<void(int)>& before = {}) {
    std::vector<double> own, whole;
    for (int frame = 0; frame < count; ++frame) {
        if (before) before(frame);
        glMilliseconds = 0;
        const auto start = RealClock::now();
        mainLoop().poll();
        mainLoop().runFrame();
        window().exposed.emit();
        display().drawIfChanged();
        glFinish();
        whole.push_back(millisecondsSince(start));
        own.push_back(whole.back() - glMilliseconds);
    }
    return {median(whole), median(own)};
}

} // namespace qm::bench

// These stand before the libraries' own, to time them. The cheap calls that are not here count as the client's work.
extern "C" {
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    qm::bench::timeRealCall<glDrawElements>(__func__, mode, count, type, indices);
}
void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    qm::bench::timeRealCall<glBufferData>(__func__, target, size, data, usage);
}
void glClear(GLbitfield mask) {
    qm::bench::timeRealCall<glClear>(__func__, mask);
}
void glFinish() {
    qm::bench::timeRealCall<glFinish>(__func__);
}
void SDL_GL_SwapWindow(SDL_Window* window) {
    qm::bench::timeRealCall<SDL_GL_SwapWindow>(__func__, window);
}
}
