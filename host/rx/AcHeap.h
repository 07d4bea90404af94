// The host heap (acHeapAlloc, acHeapFree): the allocator of run-time objects. Objects of AcRxObject
// classes are allocated here by their class operators new and delete, and pseudo-constructors may place
// objects in blocks taken from it directly.
#pragma once

#include <cstddef>

using AcHeapHandle = void*;

// A block of size bytes aligned for any type, or null when the request cannot be met (also for requests
// above acHeapMaxBlock, which are refused rather than attempted). The heap handle is accepted and ignored:
// this host has one heap.
void* acHeapAlloc(AcHeapHandle heap, std::size_t size);
void* acHeapAlloc(std::size_t size);
// Returns a block of acHeapAlloc; null is ignored. Answers false for null.
bool acHeapFree(AcHeapHandle heap, void* block);
bool acHeapFree(void* block);
// The size asked for when block was allocated.
std::size_t acHeapSize(const void* block);

// Largest single request the heap attempts (1 GiB).
constexpr std::size_t acHeapMaxBlock = std::size_t(1) << 30;

// Test support: the number of blocks and bytes currently allocated, and a switch that makes the next
// count allocations fail (0 turns failures off).
std::size_t acHeapBlocksInUse();
std::size_t acHeapBytesInUse();
void acHeapFailNextAllocations(int count);
