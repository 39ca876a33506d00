// 10,000 moving, rotating sprites of one atlas, drawn in turns by our renderer and by SDL's own, both on OpenGL ES 2.
// Fails unless ours takes one draw call, allocates nothing, draws no still frame and keeps up with SDL.

#include "bench/offscreen_runtime.hpp"
#include "bench/table.hpp"
#include "platform/display/display.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <atomic>
#include <cstdlib>

namespace {
// Counts calls of the operator new below; memory that a library takes by malloc directly does not
// show here.
std::atomic<std::size_t> allocations = 0;
}

// Out of line, or g++ takes the free() for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would be thrown as bad_alloc, so an empty request asks for
    // one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace qm {
namespace {

constexpr int SPRITES = 10'000;
constexpr int SIDE = 16, KINDS = 8;
constexpr int WIDTH = 768, HEIGHT = 1024;
constexpr int ROUNDS = 15, FRAMES_A_ROUND = 10;
constexpr double ALLOWED_RATIO = 1.05;

struct Pose {
    Point position;
    double angle;
};

// Depends on nothing but its arguments, so both contestants draw the same scene. Sprite 100 in
// frame 2 stands at x = 3706 % 768 = 634 and y = 9104 % 1024 = 912, turned by 100.1 radians.
Pose poseOf(int sprite, int frame) {
    return {{(sprite * 37 + frame * 3) % WIDTH, (sprite * 91 + frame * 2) % HEIGHT}, sprite + frame * 0.05};
}

Bitmap atlasPicture() {
    Bitmap picture(SIDE * KINDS, SIDE);
    for (int kind = 0; kind < KINDS; ++kind) {
        // Kind 1 is centred at (24, 8) with radius 7, inside the cell from x = 16 to 32: the pixel
        // left free at the rim keeps linear filtering from mixing in the neighbouring kind.
        picture.fillPie({SIDE * (kind + 0.5), SIDE / 2}, SIDE / 2 - 1, 0, 5, Rgba::fromRgb(0x203040 * (kind + 1)));
    }
    return picture;
}

/// A window with its context, which must be made current again after the other contestant's turn.
struct Surface {
    // Both are read when a Surface is made, so the context wanted must be current at that moment.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();

    void makeCurrent() const { SDL_GL_MakeCurrent(window, context); }
};

class Ours {
public:
    Ours() {
        const Texture atlas = Texture::fromBitmap(atlasPicture());
        for (int i = 0; i < SPRITES; ++i) {
            // Sprite 10 takes kind 2, the region at x = 32. The centred pivot makes position and
            // rotation refer to the sprite's middle, as in SDL's copy below.
            _display.stage().addImage(atlas.region({i % KINDS * SIDE, 0, SIDE, SIDE}))->centerPivot();
        }
    }

    void drawFrame(int frame) {
        for (int i = 0; i < SPRITES; ++i) {
            const Pose pose = poseOf(i, frame);
            DisplayObject& sprite = *_display.stage().childAt(i);
            sprite.setPosition(pose.position);
            sprite.setRotation(pose.angle);
        }
        mainLoop().runFrame();
        _display.drawIfChanged();
    }

    Surface surface;

private:
    Display _display;
};

class Theirs {
public:
    Theirs() {
        // The hints come before the renderer and texture that they affect. Naming a driver turns
        // SDL's batching off by default, so it is asked for outright.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_CreateWindowAndRenderer(WIDTH, HEIGHT, 0, &_window, &_renderer) != 0) {
            throw std::runtime_error(SDL_GetError());
        }
        // The member was first filled with the context current before this constructor; it is read
        // again now that SDL has made its own current.
        surface = {};
        const Bitmap picture = atlasPicture();
        _atlas = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SIDE * KINDS, SIDE);
        // The pitch is in bytes, not pixels.
        SDL_UpdateTexture(_atlas, nullptr, picture.pixels().data(), picture.width() * sizeof(Rgba));
        SDL_SetTextureBlendMode(_atlas, SDL_BLENDMODE_BLEND);
    }
    // The destructor frees raw handles, so a copy would free them twice.
    Theirs(const Theirs&) = delete;
    ~Theirs() {
        // Destroying the renderer frees its textures too, the atlas among them.
        SDL_DestroyRenderer(_renderer);
        SDL_DestroyWindow(_window);
    }

    void drawFrame(int frame) {
        SDL_RenderClear(_renderer);
        for (int i = 0; i < SPRITES; ++i) {
            const Pose pose = poseOf(i, frame);
            const SDL_Rect source{i % KINDS * SIDE, 0, SIDE, SIDE};
            // SDL places by the top left corner, so half a side is taken off the pose's centre.
            const SDL_FRect target{float(pose.position.x) - SIDE / 2.f, float(pose.position.y) - SIDE / 2.f, SIDE,
                                   SIDE};
            // A null centre turns the sprite about the middle of its target; SDL wants degrees.
            SDL_RenderCopyExF(_renderer, _atlas, &source, &target, toDegrees(pose.angle), nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(_renderer);
    }

    Surface surface;

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _atlas = nullptr;
};

/// Milliseconds a frame, with the GPU's share.
double timeRound(auto& contestant, int round) {
    // Switched before the clock starts, so the change of context is not timed.
    contestant.surface.makeCurrent();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < FRAMES_A_ROUND; ++frame) {
        // Round 3 draws frames 30 to 39, so the sprites keep moving from round to round.
        contestant.drawFrame(round * FRAMES_A_ROUND + frame);
        // Waits for the GPU, or only the submitting of commands would be timed.
        glFinish();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / FRAMES_A_ROUND;
}

// Takes a copy to sort, which must not be empty; of 15 values it returns the one at index 7.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

bool run() {
    const Runtime runtime = offscreenRuntime({WIDTH, HEIGHT});
    Ours ours;
    std::vector<double> ourTimes, theirTimes;
    {
        // The scope ends SDL's renderer and window before allocations and still frames are
        // counted.
        Theirs theirs;
        for (int round = 0; round < ROUNDS; ++round) {
            // Taking turns spreads a passing load of the machine over both.
            ourTimes.push_back(timeRound(ours, round));
            theirTimes.push_back(timeRound(theirs, round));
        }
    }
    // An uncounted round first makes our context current again and lets buffers grow to their
    // lasting size.
    timeRound(ours, ROUNDS);
    const std::size_t before = allocations;
    timeRound(ours, ROUNDS + 1);
    const std::size_t allocated = allocations - before;

    // Moves the sprites back from the poses of frame 169, so this frame is drawn; repeating the
    // same poses below changes nothing.
    ours.drawFrame(0);
    const RenderStats moving = display().stats();
    for (int frame = 0; frame < FRAMES_A_ROUND; ++frame) ours.drawFrame(0);
    const std::size_t stillFrames = display().stats().framesDrawn - moving.framesDrawn;

    // Medians of 4.1 and 4 ms give 1.025 and pass; 4.4 and 4 give 1.1 and fail.
    const double ratio = median(ourTimes) / median(theirTimes);
    fmt::print("{} sprites on {}\n", SPRITES, display().driverInfo());
    fmt::print("ours {:.2f} ms a frame, SDL {:.2f} ms: ratio {:.2f} (at most {})\n", median(ourTimes),
               median(theirTimes), ratio, ALLOWED_RATIO);
    fmt::print("draw calls {}, allocations in {} steady frames {}, frames drawn of a still screen {}\n",
               moving.drawCalls, FRAMES_A_ROUND, allocated, stillFrames);
    // Each verdict is stored before they are joined, since && would stop at the first failure and
    // leave later rows unprinted.
    const bool fast = bench::atMost("sprites", "a frame of 10,000 sprites, to SDL's renderer", ratio, ALLOWED_RATIO);
    const bool oneCall = bench::atMost("sprites", "draw calls of that frame", moving.drawCalls, 1);
    const bool noAllocation = bench::atMost("sprites", "heap allocations in a steady frame", allocated, 0);
    const bool still = bench::atMost("sprites", "frames drawn of a still screen", stillFrames, 0);
    return fast && oneCall && noAllocation && still;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
