// AllocationCounter.cpp -- the counting global operator new and its matching deletes.
#include "AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace {
// Both replaced forms of new go through one function that counts the request and takes memory from
// malloc, so the deletes must return it with free. Freeing never lowers the count.
std::size_t g_allocations = 0;

void* Allocate(std::size_t n) {
    ++g_allocations;
    // malloc(0) may return null, which would be taken for failure here.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::size_t alloc::Count() { return g_allocations; }

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
