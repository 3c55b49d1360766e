// Fails when content names a scene or a prefab that has no file, holds a value the game
// cannot play, or has a hole that cannot be played out (its ground open, its cup out of the
// ball's reach), or a text that a catalogue lacks, that a language words with other
// placeholders, or that the fonts cannot draw:  content_check [CONTENT]
// CONTENT holds scenes/, prefabs/ and text/; the default is the content/ of the source tree.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/ui/TextCatalogue.h"

#include "content_check_core.h"
#include "content_check_rules.h"
#include "content_check_text.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::string(argv[1]) == "--help")) {
        std::fprintf(stderr, "usage: %s [CONTENT_FOLDER]\n", argv[0]);
        return argc == 2 ? 0 : 2;
    }
    const std::filesystem::path content =
        argc == 2 ? std::filesystem::path(argv[1])
                  : std::filesystem::path(MINIGOLF_SOURCE_ROOT) / "content";
    int status = content_check::RunContentCheck(content, content_check::kGameRules, std::cout);
    // A folder that is not there at all is one problem, told above.
    if (!std::filesystem::is_directory(content)) return status;
    // The texts: the catalogues beside the scenes, and the keys the sources beside them use.
    std::vector<content_check::TextUse> uses = content_check::TextKeysInContent(content);
    const std::filesystem::path sources = content.parent_path() / "src";
    if (std::filesystem::is_directory(sources)) {
        for (auto& use : content_check::TextKeysInSources(sources))
            uses.push_back(std::move(use));
    }
    const auto problems =
        content_check::CheckTexts(content / "text", engine::TextCatalogue::GameLanguages(), uses,
                                  content_check::GameFontGlyphs());
    for (const std::string& line : problems)
        std::cout << line << '\n';
    return problems.empty() ? status : 1;
}
