#pragma once

// The content check's tests: a content folder written from a table of files, and the
// problems it prints compared line by line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tools_support {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// `expected` ending in "..." is matched by its start.
inline void ExpectText(const std::string& actual, const std::string& expected) {
    if (expected.ends_with("...")) {
        EXPECT_TRUE(actual.starts_with(expected.substr(0, expected.size() - 3))) << actual;
    } else {
        EXPECT_EQ(actual, expected);
    }
}

// "{root}" stands for the content folder, wherever it is in the line.
inline std::string WithRoot(std::string line, const std::filesystem::path& root) {
    const std::string folder = root.string();
    for (auto at = line.find("{root}"); at != std::string::npos;
         at = line.find("{root}", at + folder.size()))
        line.replace(at, 6, folder);
    return line;
}

// Writes `base` with `changes` over it under `root` (scenes/ and prefabs/ always exist); an
// empty text leaves the file out.
inline void WriteContent(const std::filesystem::path& root,
                         const std::map<std::string, std::string>& base,
                         const std::map<std::string, std::string>& changes) {
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "prefabs");
    std::map<std::string, std::string> files = base;
    for (const auto& [file, text] : changes)
        files[file] = text;
    for (const auto& [file, text] : files) {
        if (text.empty()) continue;
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
}

}  // namespace tools_support
