#pragma once

// malloc's rules for the window's long life with many threads (glibc; on
// other C libraries both do nothing). A rule whose environment variable is
// set is left to it.
namespace movra::runner {

class HeapRules
{
public:
    HeapRules() = delete;

    // Before any thread starts: two arenas (MALLOC_ARENA_MAX). With one per
    // thread, what the threads of a closed page freed stays in theirs.
    static void atStart();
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
