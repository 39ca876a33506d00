#include "platform/display/display.hpp"
#include "platform/runtime/main_loop.hpp"

#include "render_test.hpp"

#include <cstdlib>

#include <new>

// Every allocation of this program goes through here, in all the forms that the library gives; those that the test's
// own thread makes while it counts are counted. All end in malloc and free, so that whatever frees a block, also the
// graphics driver or a sanitizer's runtime, frees it as it was made.
namespace {
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void* allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) noexcept {
    if (counting) ++allocations;
    size = std::max<std::size_t>(size, 1);
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
    if (void* memory = allocate(size, alignment)) return memory;
    throw std::bad_alloc();
}
} // namespace

// Out of line, or g++ takes the free() for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, std::size_t(alignment));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, std::size_t(alignment));
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(alignment));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(alignment));
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace qm::test {
namespace {

/// More sprites than the damage keeps a list of, which all move and turn at every frame, as in a battle's fireworks.
class SteadyFrame : public StageTest {
protected:
    static constexpr int SPRITES = int(DisplayDamage::MOST_OBJECTS) + 1000;

    SteadyFrame() : StageTest({320, 480}) {
        const Texture atlas = Texture::fromBitmap(quarters(4));
        for (int i = 0; i < SPRITES; ++i) stage().addImage(atlas.region({i % 2 * 4, 0, 4, 4}))->centerPivot();
    }

    void frame(int number) {
        for (int i = 0; i < SPRITES; ++i) {
            DisplayObject& sprite = *stage().childAt(i);
            sprite.setPosition((i * 37 + number * 3) % 320, (i * 91 + number * 2) % 480);
            sprite.setRotation(i + number * 0.05);
        }
        mainLoop().runFrame();
        display().drawIfChanged();
    }

    /// Those of so many frames, after a few that fill what the display keeps from one frame to the next.
    std::size_t allocationsIn(int frames) {
        constexpr int FIRST = 3;
        for (int number = 0; number < FIRST; ++number) frame(number);
        allocations = 0;
        counting = true;
        for (int number = FIRST; number < FIRST + frames; ++number) frame(number);
        counting = false;
        return allocations;
    }
};

TEST_F(SteadyFrame, WhereEverythingMovesAFrameIsDrawnInFullAndAllocatesNothing) {
    const std::size_t drawn = display().stats().framesDrawn;
    // As many as a queue of the pictures' changes would take to need a block of its own.
    EXPECT_EQ(allocationsIn(30), 0U);
    EXPECT_EQ(display().stats().framesDrawn, drawn + 33);
    EXPECT_EQ(display().stats().damagedPixels, display().stats().windowPixels);
}

} // namespace
} // namespace qm::test
