// Fails when content names a scene or a prefab that has no file, holds a value the game
// cannot play, or has a hole that cannot be played out (its ground open, its cup out of the
// ball's reach):  content_check [CONTENT]
// CONTENT holds scenes/ and prefabs/; the default is the content/ of the source tree.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "content_check_core.h"
#include "content_check_rules.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::string(argv[1]) == "--help")) {
        std::fprintf(stderr, "usage: %s [CONTENT_FOLDER]\n", argv[0]);
        return argc == 2 ? 0 : 2;
    }
    const std::filesystem::path content =
        argc == 2 ? std::filesystem::path(argv[1])
                  : std::filesystem::path(MINIGOLF_SOURCE_ROOT) / "content";
    return content_check::RunContentCheck(content, content_check::kGameRules, std::cout);
}
