#pragma once

namespace engine {

// Keeps the memory a frame frees for the next frame instead of handing it back to the system.
// A software GL driver allocates and frees its scratch every frame; with glibc's default
// trimming each frame gave the top of the heap back and faulted it in again (thousands of
// page faults a frame on the busy render bench, a quarter of its time). The window calls
// this before it makes its renderer; calling it again does nothing.
void KeepFrameHeap();

}  // namespace engine
