/*
 * Checks the sweep that clears a whole folder of leftover temporaries, whichever file they were
 * meant for. Names that must go and names that must stay are planted side by side, and afterwards
 * the folder has to hold exactly the second set.
 */
#include "engine/platform/FolderTemporaries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/support/DeadProcess.h"
#include "engine/platform/support/TempFolder.h"

namespace {

using testing_support::Bytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

TEST(FolderTemporariesTest, RemovesTheTemporariesOfDeadRunsForEveryFileAndNothingElse) {
    TempFolder folder;
    const std::string dead = std::to_string(testing_support::DeadProcessId());
    const std::string live = std::to_string(::getpid());
    // Two serials for one file and three different files: the sweep needs no target name to start
    // from.
    const std::set<std::string> stale = {
        ".music.clip." + dead + "-0.tmp",
        ".music.clip." + dead + "-7.tmp",
        ".coin.clip." + dead + "-1.tmp",
        ".hole.json." + dead + "-0.tmp",
    };
    const std::set<std::string> kept = {
        "music.clip",
        ".coin.clip." + live + "-0.tmp",  // this run is writing it
        ".notes.tmp",                     // not a name the writer makes
        "music.clip." + dead + "-0.tmp",  // not hidden
        "." + dead + "-0.tmp",            // no file it belongs to
        ".music.clip." + dead + "-x.tmp",
    };
    for (const auto& name : stale)
        WriteBytes(folder / name, Bytes("half"));
    for (const auto& name : kept)
        WriteBytes(folder / name, Bytes("x"));

    EXPECT_EQ(engine::RemoveStaleTemporariesIn(folder.Path()), stale.size());
    EXPECT_EQ(folder.Names(), kept);
    // A folder that is missing counts as nothing to remove, so this returns 0 instead of failing.
    EXPECT_EQ(engine::RemoveStaleTemporariesIn(folder / "no-such-folder"), 0u);
}

}  // namespace
