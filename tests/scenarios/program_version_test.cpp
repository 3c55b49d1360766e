// What the program says about itself before it runs anything.
#include <gtest/gtest.h>

#include <regex>

#include "scenarios/support/ProgramRun.h"

namespace {

TEST(ProgramVersion, VersionPrintsTheProjectsVersionAndRunsNothing) {
    scenario::Program program;
    const auto run = program.Run({"--version", "--scene", "NoSuchScene"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "minigolf " MINIGOLF_VERSION "\n");
    EXPECT_TRUE(std::regex_match(run.out, std::regex("minigolf [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << run.out;
    EXPECT_EQ(run.err, "");
}

}  // namespace
