#pragma once

// malloc's rule for the window's long life (glibc; on other C libraries it
// does nothing). It is left to its environment variable when that is set.
// The number of arenas stays glibc's: the start's dozen threads sharing two
// arenas waited for each other's allocations (about 40 ms of the start),
// and with this threshold and the trim after a page closes, more arenas
// hold no more memory.
namespace movra::runner {

class HeapRules
{
public:
    HeapRules() = delete;

    // Once start-up has shown its content (MALLOC_MMAP_THRESHOLD_): blocks
    // of 128 KiB and more (pictures, decoded sounds, a page's buffers) get
    // pages of their own, given back when freed. Without a set threshold
    // malloc raises it to the largest block freed so far (up to 32 MiB),
    // and every later block below that stays in the heap after a page
    // closes. During start-up the raised threshold is kept: each block
    // given back there unmaps memory while a dozen threads (the loader,
    // the renderer's rasterisers) run, and every unmap stops them all.
    static void afterStart();
};

} // namespace movra::runner
