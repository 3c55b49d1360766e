// The analytics record in a data folder where someone put a link in its place.
#include "engine/platform/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so newlines can be counted. A file that cannot be
// opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AnalyticsFile, ALinkInItsPlaceIsReplacedAndWhatItPointsAtIsUntouched) {
    testing_support::TempFolder folder;
    // The log is shared by the whole process; clearing it ensures that the line found below was
    // written here.
    engine::Log::Instance().Clear();
    const fs::path other = folder / "someone-elses.txt";
    std::ofstream(other) << "precious\n";
    const fs::path file = folder / engine::FileAnalytics::kFileName;
    fs::create_symlink(other, file);

    engine::FileAnalytics analytics(file, [] { return std::string("2026-03-07T21:05:03"); });
    analytics.CustomEvent("Nivel", {{"level", 2}});
    analytics.CustomEvent("Nivel", {{"level", 3}});

    EXPECT_EQ(ReadText(other), "precious\n");
    // symlink_status looks at the entry itself. Following the link would report a regular file
    // even if the link were still there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    const std::string text = ReadText(file);
    // One line per event: the second event is appended to the new file, and does not replace it
    // again.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_EQ(nlohmann::json::parse(text.substr(0, text.find('\n')))["parameters"]["level"], 2);
    EXPECT_TRUE(engine::Log::Instance().Contains("Analytics file " + file.string() +
                                                 " was a link; replaced by a regular file"));
    engine::Log::Instance().Clear();
}

}  // namespace
