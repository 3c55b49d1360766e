/*
 * A process-wide setting that holds until SIGXFSZ is given another disposition.
 */
#include "engine/platform/FileSizeLimit.h"

#include <signal.h>

namespace engine {

void FailWritesPastFileSizeLimit() {
    ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace engine
