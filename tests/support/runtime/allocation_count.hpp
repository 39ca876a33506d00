#pragma once

// Counts the heap allocations that a test's own thread makes while it asks. Include it from one file of a test program
// only: it stands in for the program's operator new and delete.
//
// Every allocation of the program goes through here, in all the forms that the library gives; those that the counting
// thread makes are counted. All end in malloc and free, so that whatever frees a block, also the graphics driver or a
// sanitizer's runtime, frees it as it was made.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include <new>

namespace qm::test::counted {
inline thread_local bool counting = false;
inline thread_local std::size_t allocations = 0;

inline void* allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) noexcept {
    if (counting) ++allocations;
    size = std::max<std::size_t>(size, 1);
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

inline void* allocateOrThrow(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
    if (void* memory = allocate(size, alignment)) return memory;
    throw std::bad_alloc();
}
} // namespace qm::test::counted

// Out of line, or g++ takes the free() for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return qm::test::counted::allocateOrThrow(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return qm::test::counted::allocateOrThrow(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    return qm::test::counted::allocateOrThrow(size, std::size_t(alignment));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment) {
    return qm::test::counted::allocateOrThrow(size, std::size_t(alignment));
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return qm::test::counted::allocate(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return qm::test::counted::allocate(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return qm::test::counted::allocate(size, std::size_t(alignment));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return qm::test::counted::allocate(size, std::size_t(alignment));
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

/// How many allocations `work` makes on this thread.
template <class Work>
std::size_t allocationsOf(Work&& work) {
    const std::size_t before = counted::allocations;
    const bool outer = std::exchange(counted::counting, true);
    std::forward<Work>(work)();
    counted::counting = outer;
    return counted::allocations - before;
}

} // namespace qm::test
