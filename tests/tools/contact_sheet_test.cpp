// The built contact_sheet on small pictures made here: the part of each picture a crop keeps,
// the rows a column count lays out, and the arguments it refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gfx/PixelImage.h"
#include "engine/gfx/Screenshot.h"
#include "engine/platform/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

// The sheet's own measures: every picture is scaled to 300 px high, 10 px apart and around.
constexpr int kHeight = 300;
// Cells of one size fill a line of kGap + n * (size + kGap) pixels, because the border gap comes
// once and each cell brings the gap after it. Two square cells take 10 + 2 * 310 = 630.
constexpr int kGap = 10;

// A 40x20 picture, its left half red and its right half blue.
std::filesystem::path RedBlue(const TempFolder& folder, const std::string& name) {
    engine::PixelImage image(40, 20);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Red, blue and alpha are written here. The tests read back p[0] and p[2] alone, so
            // the colour change at x = 20 is what tells a cropped picture from a whole one.
            std::uint8_t* p = image.PixelAt(x, y);
            p[0] = x < 20 ? 255 : 0;
            p[2] = x < 20 ? 0 : 255;
            p[3] = 255;
        }
    }
    const std::filesystem::path path = folder / name;
    // This has to be an EXPECT: the ASSERT macros return without a value, which a function
    // returning a path cannot do.
    EXPECT_TRUE(engine::SavePng(image, path));
    return path;
}

int RunSheet(const std::string& arguments) {
    // The shell splits this line, and nothing in it is quoted, so a path in the arguments must
    // hold no space or shell character. The tool's messages are thrown away; the tests go by its
    // status and its sheet.
    const std::string command =
        std::string(CONTACT_SHEET_BINARY) + " " + arguments + " 2> /dev/null";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, from which the exit code must be taken. A tool ended by a
    // signal gives -1, which no test here expects, so a crash cannot pass for a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ContactSheet, ACropKeepsThatPartOfEachPictureAndTheColumnsSetTheRows) {
    TempFolder folder;
    const std::string in = RedBlue(folder, "in.png").string();
    const std::filesystem::path out = folder / "sheet.png";
    // The right half of each of five pictures, two to a row: three rows of square cells.
    ASSERT_EQ(RunSheet("--crop 20,0,20,20 --columns 2 " + out.string() + " " + in + " " + in + " " +
                       in + " " + in + " " + in),
              0);
    const engine::PixelImage sheet = engine::LoadImageFile(out);
    // The 20x20 crop scales to 300x300, so the sheet is 630 wide, and five pictures in rows of two
    // make it 10 + 3 * 310 = 940 high.
    EXPECT_EQ(sheet.width, kGap + 2 * (kHeight + kGap));
    EXPECT_EQ(sheet.height, kGap + 3 * (kHeight + kGap));
    // Top of the third row: three gaps and two cells above it, 3 * 10 + 2 * 300 = 630.
    const int lastRow = 3 * kGap + 2 * kHeight;
    // The points lie five pixels inside their cells: both upper corners of the first picture, then
    // the fourth picture and the fifth. Had the crop been ignored, the points near a left edge
    // would fall on red.
    for (const auto& [x, y] :
         {std::pair{kGap + 5, kGap + 5}, std::pair{kGap + kHeight - 5, kGap + 5},
          std::pair{2 * kGap + kHeight + 5, 2 * kGap + kHeight + 5},
          std::pair{kGap + 5, lastRow + 5}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const std::uint8_t* p = sheet.PixelAt(x, y);
        EXPECT_EQ(p[0], 0) << "no red is left";
        EXPECT_EQ(p[2], 255);
    }
    // The place of a sixth picture, at (325, 635), must not be filled with blue.
    EXPECT_NE(sheet.PixelAt(2 * kGap + kHeight + 5, lastRow + 5)[2], 255)
        << "the fifth picture stands alone in its row";
}

TEST(ContactSheet, WithoutOptionsThreeWholePicturesStandInARow) {
    TempFolder folder;
    const std::string in = RedBlue(folder, "in.png").string();
    const std::filesystem::path out = folder / "sheet.png";
    ASSERT_EQ(RunSheet(out.string() + " " + in + " " + in + " " + in + " " + in), 0);
    const engine::PixelImage sheet = engine::LoadImageFile(out);
    // A whole 40x20 picture becomes 600x300, so three across take 10 + 3 * 610 = 1840, and the
    // fourth picture opens a second row.
    EXPECT_EQ(sheet.width, kGap + 3 * (2 * kHeight + kGap));
    EXPECT_EQ(sheet.height, kGap + 2 * (kHeight + kGap));
    EXPECT_EQ(sheet.PixelAt(kGap + 5, kGap + 5)[0], 255) << "the left half is still red";
}

// One command line that must fail. OUT in its arguments stands for the path of the sheet.
struct RefusedCase {
    const char* name;
    const char* arguments;  // IN stands for a readable picture
    int status;
};

// Status 2 goes with arguments that are wrong in themselves, 1 with well-formed ones whose picture
// cannot be used. In ACropOutsideThePicture, x = 40 is the first column past a picture 40 wide.
const RefusedCase kRefusedCases[] = {
    {"CropWithTooFewNumbers", "--crop 1,2,3 OUT IN", 2},
    {"CropWithAnEmptySize", "--crop 0,0,0,5 OUT IN", 2},
    {"CropWithWordsAfterIt", "--crop 0,0,5,5x OUT IN", 2},
    {"NoColumns", "--columns 0 OUT IN", 2},
    {"ColumnsNotANumber", "--columns two OUT IN", 2},
    {"AnUnknownOption", "--rows 2 OUT IN", 2},
    {"NoPictureToPut", "OUT", 2},
    {"ACropOutsideThePicture", "--crop 40,0,5,5 OUT IN", 1},
    {"APictureThatIsNotThere", "OUT missing.png", 1},
};

// GoogleTest finds this overload by the type's namespace and prints the case's name in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class ContactSheetRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ContactSheetRefuses, WithItsStatusAndNoSheet) {
    const RefusedCase& c = GetParam();
    TempFolder folder;
    const std::string in = RedBlue(folder, "in.png").string();
    const std::filesystem::path out = folder / "sheet.png";
    std::string arguments = c.arguments;
    // Each word is replaced once, where it first stands; a case that lacks one of them keeps its
    // text, as with missing.png.
    for (const auto& [word, value] : {std::pair<std::string, std::string>{"OUT", out.string()},
                                      std::pair<std::string, std::string>{"IN", in}}) {
        if (const std::size_t at = arguments.find(word); at != std::string::npos)
            arguments.replace(at, word.size(), value);
    }
    EXPECT_EQ(RunSheet(arguments), c.status);
    // A refusal must also leave nothing at the output path, not even a partly written sheet.
    EXPECT_FALSE(std::filesystem::exists(out));
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, ContactSheetRefuses, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
