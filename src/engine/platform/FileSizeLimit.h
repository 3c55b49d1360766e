#pragma once

namespace engine {

// Under a file-size limit (ulimit -f) a write past it kills the process with SIGXFSZ, and the
// player loses the run with no word. With the signal ignored the write fails with EFBIG
// instead, which every writer already reports and survives (the old file stays). Call once
// at start, before any file is written; programs it starts get the default back.
void FailWritesPastFileSizeLimit();

}  // namespace engine
