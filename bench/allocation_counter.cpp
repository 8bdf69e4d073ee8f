// Counts the allocations made through operator new in this benchmark program, so a
// benchmark can tell how many a piece of work makes (see AllocationCount).
#include <atomic>
#include <cstdlib>
#include <new>

#include "allocation_counter.h"

namespace {
std::atomic<long long> allocations{0};
}

namespace zelba::bench {
long long AllocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace zelba::bench

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
