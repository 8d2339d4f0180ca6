#include "platform/desktop/memory_upkeep.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/render/texture_cache.h"

namespace desktop {

void setUpHeap() {
#ifdef __GLIBC__
    // Below the smallest atlas worth giving back; setting it also stops glibc
    // from raising it as blocks are freed.
    constexpr int kMappedBlockBytes = 1 << 20;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

void releaseUnusedPictures() {
    engine::TextureCache::instance().removeUnused();
#ifdef __GLIBC__
    // Freed pictures leave holes below the top of the heap that glibc keeps mapped.
    malloc_trim(0);
#endif
}

}  // namespace desktop
