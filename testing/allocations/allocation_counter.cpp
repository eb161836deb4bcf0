/*
 * Replaces the program's global operator new and delete to count allocations. Every form of new
 * goes through CountedAlloc, and every form of delete through Release, so blocks are obtained and
 * freed by the same C allocator. The count rises with each request and is not lowered by a delete.
 */
#include "testing/allocations/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so it is ready for allocations made by static constructors that run
// earlier. Relaxed order is enough: the number guards no other data.
std::atomic<std::uint64_t> g_allocations{0};

void* CountedAlloc(std::size_t size, std::size_t align = 0) {
    // Counted before the attempt, so a failed request is included.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // aligned_alloc wants a size that is a multiple of the alignment: 20 bytes at 16 become 32.
    // malloc(0) may return null, which would look like exhaustion below, so one byte is asked for
    // instead.
    void* p = align != 0 ? std::aligned_alloc(align, (size + align - 1) / align * align) : std::malloc(size ? size : 1);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

// Out of line: inlined into a caller, std::free after the replaced operator
// new looks to GCC like a mismatched pair (-Wmismatched-new-delete).
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

// The nothrow forms must report failure as null; an exception leaving this noexcept function would
// end the program.
void* CountedAllocOrNull(std::size_t size, std::size_t align = 0) noexcept {
    try {
        return CountedAlloc(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// The total covers all threads; compare a reading before and after the code under test.
std::uint64_t test_kit::allocations::AllocationCount() noexcept {
    return g_allocations.load(std::memory_order_relaxed);
}

// Without an alignment the default 0 selects malloc.
void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t align) { return CountedAlloc(size, std::size_t(align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAlloc(size, std::size_t(align)); }
// The nothrow forms too (std::stable_sort's buffer takes one): left to the
// runtime, their blocks would reach the replaced delete unmatched.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocOrNull(size); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountedAllocOrNull(size, std::size_t(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountedAllocOrNull(size, std::size_t(align));
}
// std::free takes blocks from both malloc and aligned_alloc, so the size and alignment arguments
// of the other forms can be ignored.
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
// The nothrow forms are called when a constructor throws inside a nothrow new expression.
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
