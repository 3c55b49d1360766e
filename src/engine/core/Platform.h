#pragma once

namespace engine {

// Whether the program may start threads of its own: a browser page (without shared memory)
// runs everything on its one thread, between animation frames.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine
