// The private heap of one search: every block the engine takes lives in it, and the
// whole heap goes at the end of the search. Allocation failures are fatal errors.
#pragma once
#include <cstddef>

// Creates the heap of the search (initial size 50 pages, growable); false on failure.
bool EngineHeapCreate();
// Destroys the heap and everything in it; harmless when there is none.
void EngineHeapDestroy();
bool EngineHeapExists();

// Zero-filled block. Fatal "memory exhausted" when a non-zero size cannot be had,
// fatal "private heap null" when there is no heap.
void* EngineAlloc(size_t size);
// Resizes (growth zero-filled), or allocates when block is null. Same failures.
void* EngineRealloc(void* block, size_t size);
// EngineAlloc(count * size); an overflowing product is "memory exhausted".
void* EngineAllocArray(size_t count, size_t size);
// Validates the whole heap first; releases nothing and returns false when that fails.
// A null block is a success.
bool EngineFree(void* block);
// Checks the heap's own bookkeeping.
bool EngineHeapValidate();

#ifndef _WIN32
// The most bytes the heap held at once, in the current search or else in the last one.
size_t EngineHeapPeakBytes();
#endif

// The system's memory page size (never 0).
size_t EnginePageSize();
