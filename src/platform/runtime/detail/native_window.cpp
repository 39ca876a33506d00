/*
 * Opens an SDL window with an OpenGL ES 2 context, shows frames in it and turns SDL's events into
 * calls on the owner and its input. The constructor keeps an order: video system, sizes, GL
 * attributes, window, context. For a frame, `bufferAge` tells how old the buffer's content is,
 * `setRepairArea` may narrow the drawing, and `present` sends what changed by the way that
 * `Surface` found at the context's creation. `pumpEvents` drains SDL's queue and brings positions
 * into the coordinates of the launch size.
 */
#include "platform/runtime/detail/native_window.hpp"

#include "platform/runtime/detail/window_put.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace qm {
namespace {

// Keys outside the runs that `keyCode` computes. Left and right modifiers share a code, as do both
// enter keys, so a listener cannot tell them apart.
constexpr std::pair<SDL_Keycode, int> NAMED_KEYS[] = {
    {SDLK_BACKSPACE, Key::BACKSPACE},
    {SDLK_TAB, Key::TAB},
    {SDLK_RETURN, Key::ENTER},
    {SDLK_KP_ENTER, Key::ENTER},
    {SDLK_LSHIFT, Key::SHIFT},
    {SDLK_RSHIFT, Key::SHIFT},
    {SDLK_LCTRL, Key::CONTROL},
    {SDLK_RCTRL, Key::CONTROL},
    {SDLK_LALT, Key::ALT},
    {SDLK_RALT, Key::ALT},
    {SDLK_ESCAPE, Key::ESCAPE},
    {SDLK_SPACE, Key::SPACE},
    {SDLK_PAGEUP, Key::PAGE_UP},
    {SDLK_PAGEDOWN, Key::PAGE_DOWN},
    {SDLK_END, Key::END},
    {SDLK_HOME, Key::HOME},
    {SDLK_LEFT, Key::LEFT},
    {SDLK_UP, Key::UP},
    {SDLK_RIGHT, Key::RIGHT},
    {SDLK_DOWN, Key::DOWN},
    {SDLK_INSERT, Key::INSERT},
    {SDLK_DELETE, Key::DELETE},
    {SDLK_KP_0, Key::NUMPAD_0},
    {SDLK_KP_PLUS, Key::NUMPAD_ADD},
    {SDLK_KP_MINUS, Key::NUMPAD_SUBTRACT},
    {SDLK_EQUALS, Key::EQUAL},
    {SDLK_COMMA, Key::COMMA},
    {SDLK_MINUS, Key::MINUS},
    {SDLK_PERIOD, Key::PERIOD},
    {SDLK_SLASH, Key::SLASH},
    {SDLK_BACKQUOTE, Key::BACKQUOTE},
    {SDLK_MENU, Key::MENU},
    {SDLK_AC_BACK, Key::BACK},
    {SDLK_AC_SEARCH, Key::SEARCH},
};

/// 0 for a key that has no code.
int keyCode(const SDL_Keysym& key) {
    // The letters run without a gap in both sets: `SDLK_c` is 2 past `SDLK_a` and gives 'C',
    // whether or not shift is held.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 'A' + (key.sym - SDLK_a);
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return key.sym;
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) return Key::F1 + (key.sym - SDLK_F1);
    // SDL puts the keypad's 0 after its 9, so 0 stands in the table and the run begins at 1:
    // `SDLK_KP_3` gives `NUMPAD_0` + 1 + 2.
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return Key::NUMPAD_0 + 1 + (key.sym - SDLK_KP_1);
    for (const auto& [symbol, code] : NAMED_KEYS) {
        if (symbol == key.sym) return code;
    }
    // On a layout without Latin letters the chords go by the key's place.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) return 'A' + (key.scancode - SDL_SCANCODE_A);
    return key.scancode == SDL_SCANCODE_GRAVE ? Key::BACKQUOTE : 0;
}

SDL_SystemCursor systemCursor(Cursor cursor) {
    switch (cursor) {
    case Cursor::HAND: return SDL_SYSTEM_CURSOR_HAND;
    case Cursor::MOVE: return SDL_SYSTEM_CURSOR_SIZEALL;
    case Cursor::ROTATE: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case Cursor::RESIZE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case Cursor::TEXT: return SDL_SYSTEM_CURSOR_IBEAM;
    case Cursor::ARROW: break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

// To be called straight after the SDL call that failed, since a later one may replace the error
// text.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

/// Mesa's driver keeps tables in its globals and is unloaded without freeing them, which a leak checker then reports
/// against an unknown module. A driver that stays loaded keeps them reachable, and real leaks still show.
void keepDriverLoaded() {
    std::vector<std::string> modules;
    // The names are gathered first and opened afterwards, so that no library is opened in the
    // middle of the loader's walk over its list. Returning 0 continues the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* module, std::size_t, void* list) {
            static_cast<std::vector<std::string>*>(list)->emplace_back(module->dlpi_name);
            return 0;
        },
        &modules);
    for (const std::string& module : modules) {
        const bool isDriver = module.ends_with("_dri.so") || module.find("/libEGL") != std::string::npos;
        // NOLOAD finds a module that is already in the process and loads nothing new; NODELETE
        // then holds it there until the program ends. So this has effect once a context has
        // brought the driver in.
        if (isDriver) dlopen(module.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

// A size that was asked for wins. Otherwise a desktop window takes the largest 3:4 shape that fits
// the usable area, which needs the video system to be running, and other kinds get the default.
PixelSize chooseSize(const WindowOptions& options) {
    if (options.size != PixelSize{}) return options.size;
    SDL_Rect desktop{};
    if (options.kind != WindowKind::DESKTOP || SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
        return NativeWindow::DEFAULT_SIZE;
    }
    constexpr int DECORATION = 64;
    // For 1920 by 1080 the width allows 640 and the height (1080 - 64) / 4 = 254, so the window is
    // 762 by 1016. The lower bound of 1 keeps a tiny desktop from giving an empty window.
    const int unit = std::max(1, std::min(desktop.w / 3, (desktop.h - DECORATION) / 4));
    return {3 * unit, 4 * unit};
}

template <class Function>
Function eglFunction(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Compares whole words, since one extension's name may be the beginning of another's. A null list
// has no words.
bool hasWord(const char* list, std::string_view word) {
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
        // The last word has no space after it: `find` then gives `npos`, which is cut to the
        // length. In "ab cd" the first round removes 3 characters, the second the remaining 2.
        const auto end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == word) return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

} // namespace

// A window of SDL's offscreen driver is a pixel buffer, whose swap has no effect: it always holds the last picture.
// Elsewhere EGL tells the buffer's age, or keeps the buffer when asked to; failing both, its content is unknown.
struct NativeWindow::Surface {
    enum class Age { UNKNOWN, KEPT, TOLD };

    // The context must be current, as the display and the surface are taken from it. An early
    // return leaves the age unknown and the functions for damage null, which means whole redraws
    // and plain swaps.
    explicit Surface(bool offscreen) {
        const auto current = eglFunction<PFNEGLGETCURRENTDISPLAYPROC>("eglGetCurrentDisplay");
        const auto surface = eglFunction<PFNEGLGETCURRENTSURFACEPROC>("eglGetCurrentSurface");
        const auto extensions = eglFunction<PFNEGLQUERYSTRINGPROC>("eglQueryString");
        query = eglFunction<PFNEGLQUERYSURFACEPROC>("eglQuerySurface");
        if (!current || !surface || !extensions || !query) return;
        display = current();
        drawn = surface(EGL_DRAW);
        if (display == EGL_NO_DISPLAY || drawn == EGL_NO_SURFACE) return;
        const char* words = extensions(display, EGL_EXTENSIONS);
        if (hasWord(words, "EGL_KHR_partial_update")) {
            setDamage = eglFunction<PFNEGLSETDAMAGEREGIONKHRPROC>("eglSetDamageRegionKHR");
        }
        if (hasWord(words, "EGL_KHR_swap_buffers_with_damage")) {
            swapWithDamage = eglFunction<PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC>("eglSwapBuffersWithDamageKHR");
        } else if (hasWord(words, "EGL_EXT_swap_buffers_with_damage")) {
            swapWithDamage = eglFunction<PFNEGLSWAPBUFFERSWITHDAMAGEEXTPROC>("eglSwapBuffersWithDamageEXT");
        }
        // Partial update brings the age query with it, so either extension will do.
        if (setDamage || hasWord(words, "EGL_EXT_buffer_age")) {
            age = Age::TOLD;
        } else if (offscreen) {
            age = Age::KEPT;
        } else if (const auto attribute = eglFunction<PFNEGLSURFACEATTRIBPROC>("eglSurfaceAttrib");
                   attribute && attribute(display, drawn, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE) {
            age = Age::KEPT;
        }
    }

    // 0 means that the content is unknown and all must be drawn, 1 that it is the last picture, 2
    // the one before that. Before the first present there is no picture, whatever the driver says.
    int bufferAge() const {
        if (presents == 0) return 0;
        if (age == Age::KEPT) return 1;
        EGLint told = 0;
        if (age != Age::TOLD || query(display, drawn, EGL_BUFFER_AGE_EXT, &told) != EGL_TRUE) return 0;
        return std::max(0, int(told));
    }

    /// x, y, width and height from the bottom left corner, as EGL counts.
    std::vector<EGLint> rectsOf(std::span<const Rect> areas, int height) const {
        std::vector<EGLint> rects;
        for (const Rect& area : areas) {
            // Rounded outwards, so that no partly covered pixel is lost. In a height of 100, an
            // area from (10.2, 5.5) to (20.5, 8.25) becomes left 10, top 5, right 21, bottom 9,
            // and is stored as 10, 91, 11, 4.
            const auto left = EGLint(std::floor(area.x)), top = EGLint(std::floor(area.y));
            const auto right = EGLint(std::ceil(area.right())), bottom = EGLint(std::ceil(area.bottom()));
            rects.insert(rects.end(), {left, height - bottom, right - left, bottom - top});
        }
        return rects;
    }

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface drawn = EGL_NO_SURFACE;
    Age age = Age::UNKNOWN;
    PFNEGLQUERYSURFACEPROC query = nullptr;
    // This and the next are null where the driver lacks the extension, which callers test before
    // use.
    PFNEGLSETDAMAGEREGIONKHRPROC setDamage = nullptr;
    PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC swapWithDamage = nullptr;
    /// Where a swap sends the whole picture and the buffer is kept, what changed goes to the window without one.
    std::unique_ptr<WindowPut> put;
    int presents = 0; ///< since the context was made
};

// Must run before the video system starts. The static makes later calls do nothing, and a number
// already in the environment is kept.
void chooseDriverThreads() {
    [[maybe_unused]] static const bool chosen = [] {
        // A software driver's rasteriser wakes every one of its threads for each batch of drawing, which for the few
        // pixels that a frame at rest draws again costs more than they share. The driver reads the number when its
        // display is set up.
        constexpr unsigned RASTERISER_THREADS = 4;
        const unsigned cores = std::thread::hardware_concurrency(); // 0 where it cannot tell
        // 16 cores give 4 threads, 2 give 2, and an unknown count gives 4.
        const unsigned threads = cores == 0 ? RASTERISER_THREADS : std::min(cores, RASTERISER_THREADS);
        return setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), /*overwrite=*/0) == 0;
    }();
}

NativeWindow::VideoSystem::VideoSystem(WindowKind kind) {
    // Some X servers have no GLX configuration for OpenGL ES, while EGL always serves.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // With this and the next, a finger does not also arrive as a mouse, nor a mouse as a finger;
    // otherwise one touch would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front also reaches the program.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Android's back button then arrives as a key, which the table maps to `Key::BACK`, instead of
    // leaving the program.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    chooseDriverThreads();
    if (kind == WindowKind::OFFSCREEN) {
        // The override outranks a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // Whoever drives a hidden window may never ask for its events.
    }
    // When this throws, the destructor does not run, so a start that failed is not matched by a
    // quit.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");
}

NativeWindow::VideoSystem::~VideoSystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

NativeWindow::NativeWindow(const WindowOptions& options, Window& owner, Input& input)
    : _owner(owner),
      _input(input),
      _video(options.kind),
      // Whether asked for or chosen by the environment (SDL_VIDEODRIVER), as a player may run it.
      _offscreen(std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen"),
      _launchSize(chooseSize(options)) {
    // SDL reads these attributes when it creates the window and the context, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto colour : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(colour, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    _window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _launchSize.width, _launchSize.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window) fail("cannot open a window");
    createContext();
    keepDriverLoaded();
    // SDL may begin with text input on; from here text events come when `setTextEntry` asks for
    // them.
    SDL_StopTextInput();
}

// In pixels, which on a dense display can be more than the window's own units.
PixelSize NativeWindow::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(_window.get(), &size.width, &size.height);
    return size;
}

// Can be called again for a window that has lost its context. The new `Surface` starts with no
// presents, so the next frame is told that the buffer's content is unknown.
void NativeWindow::createContext() {
    _context.reset();
    _context.reset(SDL_GL_CreateContext(_window.get()));
    if (!_context) fail("cannot create an OpenGL ES 2 context");
    SDL_GL_SetSwapInterval(0); // The loop paces the frames; waiting for the monitor as well would hold up the sockets.
    _surface = std::make_unique<Surface>(_offscreen);
    // Putting the changed parts directly leaves the buffer unswapped, so the next frame relies on
    // it still holding the last picture.
    if (!_offscreen && !_surface->swapWithDamage && _surface->age == Surface::Age::KEPT) {
        _surface->put = WindowPut::forWindow(_window.get());
    }
}

// Defined here, where `Surface` is a complete type and its owner can delete it.
NativeWindow::~NativeWindow() = default;

// Tries a swap with damage, then a direct put, then the whole swap; a way that fails falls through
// to the next. An empty list goes straight to the whole swap.
void NativeWindow::present(std::span<const Rect> changed) {
    ++_surface->presents;
    if (!changed.empty() && _surface->swapWithDamage) {
        const auto rects = _surface->rectsOf(changed, drawableSize().height);
        if (_surface->swapWithDamage(_surface->display, _surface->drawn, rects.data(), EGLint(changed.size()))) return;
    }
    // Read back and put by hand, what changed costs less than the whole picture's swap up to about half of it.
    if (!changed.empty() && _surface->put) {
        const PixelSize size = drawableSize();
        double area = 0;
        for (const Rect& each : changed) area += each.width * each.height;
        // In 1000 by 800 pixels, up to 400000 changed ones are put directly. Overlapping areas
        // count twice, which can only favour the swap.
        if (area * 2 <= double(size.width) * size.height && _surface->put->put(changed, size.width, size.height)) {
            return;
        }
    }
    SDL_GL_SwapWindow(_window.get());
}

int NativeWindow::bufferAge() const {
    return _surface->bufferAge();
}

// EGL takes the region before the frame's drawing begins and after the buffer's age was asked for.
// Drawing outside it leaves the buffer undefined there.
void NativeWindow::setRepairArea(std::span<const Rect> areas) {
    if (!_surface->setDamage || areas.empty()) return;
    auto rects = _surface->rectsOf(areas, drawableSize().height);
    _surface->setDamage(_surface->display, _surface->drawn, rects.data(), EGLint(areas.size()));
}

bool NativeWindow::setFullScreen(bool value) {
    // The desktop kind keeps the monitor's mode and stretches the window over it.
    return SDL_SetWindowFullscreen(_window.get(), value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void NativeWindow::setCursor(Cursor cursor) {
    SDL_Cursor* next = SDL_CreateSystemCursor(systemCursor(cursor));
    if (!next) return;
    SDL_SetCursor(next);
    // The old cursor is freed after the new one is in use, because SDL falls back to its default
    // when the active cursor is freed. If creation fails, the old one stays.
    _cursor.reset(next);
}

void NativeWindow::setTextEntry(bool value) {
    value ? SDL_StartTextInput() : SDL_StopTextInput();
}

void NativeWindow::setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

void NativeWindow::setKeepAwake(bool value) {
    value ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void NativeWindow::pumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
        case SDL_QUIT: _owner.closeRequested.emit(); break;
        case SDL_APP_WILLENTERBACKGROUND: _owner.setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: _owner.setActive(true); break;
        case SDL_RENDER_DEVICE_RESET: _owner.loseContext(); break;
        case SDL_WINDOWEVENT: onWindowEvent(event.window); break;
        // The position is remembered for the wheel, whose event is passed on with the last known
        // place.
        case SDL_MOUSEMOTION: _input.move(_mouse = toScreen(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: onMouseButton(event.button); break;
        case SDL_MOUSEWHEEL:
            // A purely sideways turn has 0 here and is dropped.
            if (event.wheel.y != 0) _input.wheel.emit({_mouse, event.wheel.y});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: onFinger(event.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: onKey(event.key); break;
        case SDL_TEXTINPUT: _input.text.emit(event.text.text); break;
        default: break;
        }
    }
}

void NativeWindow::onWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: _owner.setActive(false); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    // Coming back also needs a repaint, so these go on to `exposed`.
    case SDL_WINDOWEVENT_FOCUS_GAINED: _owner.setActive(true); [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: _owner.exposed.emit(); break;
    case SDL_WINDOWEVENT_LEAVE: _input.pointerLeft.emit(); break;
    default: break;
    }
}

void NativeWindow::onMouseButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    _mouse = toScreen(event.x, event.y);
    if (event.button == SDL_BUTTON_LEFT) down ? _input.press(_mouse) : _input.release(_mouse);
    // The side button acts as the back key, with its press and release.
    if (event.button == SDL_BUTTON_X1) down ? _input.pressKey({Key::BACK}) : _input.releaseKey({Key::BACK});
}

void NativeWindow::onFinger(const SDL_TouchFingerEvent& event) {
    // A touchpad reports fingers too, but it already moves the mouse.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;

    const Point position = fractionToScreen(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        int id = PointerInput::MOUSE + 1;
        // One more than the highest number in use. With two fingers down as MOUSE + 1 and MOUSE +
        // 2, lifting the first and touching again gives MOUSE + 3; once all are up, counting
        // starts over.
        for (const auto& [finger, used] : _touchIds) id = std::max(id, used + 1);
        // A second press of a finger already known keeps its number.
        _input.press(position, _touchIds.try_emplace(event.fingerId, id).first->second);
    } else if (const auto found = _touchIds.find(event.fingerId); found != _touchIds.end()) {
        if (event.type == SDL_FINGERMOTION) return _input.move(position, found->second);
        // The finger leaves the map before `release` runs, so its listeners find it gone.
        _input.release(position, _touchIds.extract(found).mapped());
    }
}

void NativeWindow::onKey(const SDL_KeyboardEvent& event) {
    const auto held = [&](int modifier) { return (event.keysym.mod & modifier) != 0; };
    const KeyInput key{keyCode(event.keysym), held(KMOD_CTRL), held(KMOD_ALT), held(KMOD_SHIFT)};
    if (key.code == 0) return;
    if (event.state == SDL_RELEASED) return _input.releaseKey(key);
    if (event.repeat && (key.code == Key::ESCAPE || key.code == Key::BACK)) return; // One press goes back one step.

    _input.pressKey(key);
    // Asked after `pressKey`, so a key that opens or closes a text field has already had its
    // effect. The pasted text takes the same way as typed text.
    if (_owner.takesText() && ((key.ctrl && key.code == 'V') || (key.shift && key.code == Key::INSERT))) {
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        if (pasted && *pasted) _input.text.emit(pasted.get());
    }
}

Point NativeWindow::toScreen(int x, int y) const {
    PixelSize size;
    SDL_GetWindowSize(_window.get(), &size.width, &size.height);
    // A fraction of the window is the same in its own units and in pixels, so a dense display
    // needs no factor here.
    return fractionToScreen(static_cast<double>(x) / size.width, static_cast<double>(y) / size.height);
}

Point NativeWindow::fractionToScreen(double x, double y) const {
    const PixelSize drawable = drawableSize();
    const Rect view = _owner.viewport();
    // With 1600 by 1200 pixels, a viewport of 900 by 1200 at x 350 and a launch size of 600 by
    // 800, the middle gives (800 - 350) * 600 / 900 = 300 and 600 * 800 / 1200 = 400. A point
    // beside the viewport falls outside the launch size, such as x = -233 at the left edge.
    return {(x * drawable.width - view.x) * _launchSize.width / view.width,
            (y * drawable.height - view.y) * _launchSize.height / view.height};
}

} // namespace qm
