/*
 * Fixes glibc's mmap threshold at 131072 bytes, which also ends malloc's own adjusting of it.
 */
#include "runner/heap_rules.h"

#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace movra::runner {

void HeapRules::afterStart()
{
#if defined(__GLIBC__)
    if (!qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_"))
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace movra::runner
