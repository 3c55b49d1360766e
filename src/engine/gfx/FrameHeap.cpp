#include "engine/gfx/FrameHeap.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepFrameHeap() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        // Trim only beyond 32 MB of free top; blocks of 4 MB and more still get their own
        // mapping, so a large buffer freed after loading goes back to the system.
        mallopt(M_TRIM_THRESHOLD, 32 << 20);
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
    });
#endif
}

}  // namespace engine
