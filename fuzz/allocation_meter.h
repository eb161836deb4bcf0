#pragma once
// The heap bytes asked for while one input runs, through the sanitizer's
// allocation hooks (the fuzz build always runs under AddressSanitizer). A
// target that must not allocate by the numbers in its input checks the sum
// against its input's size. One meter at a time, on the fuzzing thread.

#include <sanitizer/allocator_interface.h>

#include <cstddef>

namespace fuzz {

class AllocationMeter {
public:
    AllocationMeter() {
        [[maybe_unused]] static const int installed =
            __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
        Bytes() = 0;
        Active() = true;
    }
    ~AllocationMeter() { Active() = false; }
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    std::size_t Requested() const { return Bytes(); }

private:
    static std::size_t& Bytes() {
        static std::size_t bytes = 0;
        return bytes;
    }
    static bool& Active() {
        static bool active = false;
        return active;
    }
    static void OnMalloc(const volatile void*, std::size_t size) {
        if (Active())
            Bytes() += size;
    }
    static void OnFree(const volatile void*) {}
};

}  // namespace fuzz
