#include "pictures/picture_rotation.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/random.h"

namespace tarvo {
namespace {

struct NumberCase {
    const char* name;
    float draw;
    int number;
};
// Boundaries are the floats on either side of k/6, found with python3 (struct and fractions):
// the number is floor(u * 6 + 1) of the float's exact value.
//  name                               draw                          number
// clang-format off
const NumberCase kNumbers[] = {
    {"zero",                           0.0f,                         1},
    {"just below 1/6",                 0x1.555554p-3f,               1},  // nextafter(1/6f, 0): 6u = 0.99999994
    {"1/6 as a float",                 1.0f / 6,                     2},  // 0x1.555556p-3, above 1/6
    {"just below 2/6",                 0x1.555554p-2f,               2},
    {"2/6 as a float",                 2.0f / 6,                     3},  // 0x1.555556p-2, above 2/6
    {"just below one half",            0x1.fffffep-2f,               3},
    {"one half",                       0.5f,                         4},
    {"just below 4/6",                 0x1.555554p-1f,               4},
    {"4/6 as a float",                 4.0f / 6,                     5},  // 0x1.555556p-1, above 4/6
    // 5/6 rounds down to 0x1.aaaaaap-1, below 5/6: exactly 6u = 4.99999988, yet in float
    // arithmetic u * 6 rounds up to 5.0f and would give 6.
    {"5/6 as a float, below 5/6",      5.0f / 6,                     5},
    {"smallest float above 5/6",       0x1.aaaaacp-1f,               6},
    {"largest draw below 1",           std::nextafter(1.0f, 0.0f),   6},  // 6u = 5.99999964, never 7
};
// clang-format on

TEST(PictureNumber, FloorsSixTimesTheDrawPlusOne)
{
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureNumber(c.draw), c.number);
    }
}

TEST(NextPicturePath, NamesTheFileInTheFixedFolder)
{
    const PictureRotation rotation(std::string(PictureFolder), [] { return 0.4f; }); // 3.4 -> 3
    EXPECT_EQ(rotation.NextPicturePath(),
              "C:\\Documents and Settings\\ivellane\\Desktop\\Orrindale\\3.jpg");
}

TEST(NextPicturePath, DrawsOncePerCallAndRemembersNothing)
{
    // The same draws give the same numbers whatever came before, repeats included.
    const std::vector<float> draws{std::nextafter(1.0f, 0.0f), 0.0f, 0.5f, 0.5f, 0.99f, 0.0f};
    std::size_t next = 0;
    const PictureRotation rotation("pictures/", [&] { return draws.at(next++); });
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < draws.size(); ++i)
        paths.push_back(rotation.NextPicturePath());
    EXPECT_THAT(paths,
                ::testing::ElementsAre("pictures/6.jpg", "pictures/1.jpg", "pictures/4.jpg",
                                       "pictures/4.jpg", "pictures/6.jpg", "pictures/1.jpg"));
    EXPECT_EQ(next, draws.size());
}

TEST(NextPicturePath, ProgramsRotationUsesTheFixedFolder)
{
    const std::string folder = "C:\\Documents and Settings\\ivellane\\Desktop\\Orrindale\\";
    std::vector<std::string> six;
    for (const char* name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg"})
        six.push_back(folder + name);
    EXPECT_THAT(PictureRotation().NextPicturePath(), ::testing::AnyOfArray(six));
}

TEST(ClockSeededDraw, StaysInsideZeroToOne)
{
    for (int i = 0; i < 20000; ++i) {
        const float draw = ClockSeededDraw();
        ASSERT_GE(draw, 0.0f);
        ASSERT_LT(draw, 1.0f);
    }
}

TEST(NextPicturePath, ClockSeededRotationGivesAllSixEvenly)
{
    constexpr int kCalls = 60000;
    const PictureRotation rotation("p/");
    std::array<int, PictureCount + 1> counts{};
    for (int i = 0; i < kCalls; ++i) {
        const std::string path = rotation.NextPicturePath();
        ASSERT_EQ(path.size(), 7u) << path; // "p/" + one digit + ".jpg"
        const int number = path[2] - '0';
        ASSERT_TRUE(number >= 1 && number <= PictureCount) << path;
        ++counts[static_cast<std::size_t>(number)];
    }
    // Chi-square with 5 degrees of freedom; 60 or more has a chance of about 1e-11 for a fair
    // rotation, while a rotation that doubles one number's share scores in the thousands.
    const double expected = static_cast<double>(kCalls) / PictureCount;
    double chi_square = 0;
    for (int number = 1; number <= PictureCount; ++number) {
        const double deviation = counts[static_cast<std::size_t>(number)] - expected;
        chi_square += deviation * deviation / expected;
    }
    EXPECT_LT(chi_square, 60) << "counts 1..6: " << counts[1] << " " << counts[2] << " "
                              << counts[3] << " " << counts[4] << " " << counts[5] << " "
                              << counts[6];
}

TEST(HostPicturePath, MapsDrivePathsOnThisHost)
{
    struct Case {
        const char* name;
        const char* path;
        const char* host;
    };
#ifdef _WIN32
    // clang-format off
    const Case cases[] = {
        {"drive path stands", "C:\\Documents and Settings\\x\\3.jpg",
         "C:\\Documents and Settings\\x\\3.jpg"},
        {"relative path stands", "pictures\\3.jpg", "pictures\\3.jpg"},
    };
    // clang-format on
#else
    // clang-format off
    const Case cases[] = {
        {"drive path", "C:\\Documents and Settings\\x\\3.jpg",
         "/mnt/c/Documents and Settings/x/3.jpg"},
        {"the program's folder", "C:\\Documents and Settings\\ivellane\\Desktop\\Orrindale\\3.jpg",
         "/mnt/c/Documents and Settings/ivellane/Desktop/Orrindale/3.jpg"},
        {"drive letter lower-cased", "Z:\\Pictures\\1.jpg", "/mnt/z/Pictures/1.jpg"},
        {"lower-case drive letter", "d:\\a\\b.jpg", "/mnt/d/a/b.jpg"},
        {"drive root", "E:\\", "/mnt/e/"},
        {"POSIX path unchanged", "/tmp/pictures/3.jpg", "/tmp/pictures/3.jpg"},
        {"relative path unchanged", "pictures/3.jpg", "pictures/3.jpg"},
        {"relative backslash path unchanged", "pictures\\3.jpg", "pictures\\3.jpg"},
        {"drive-relative path unchanged", "C:3.jpg", "C:3.jpg"},
        {"drive with forward slash unchanged", "C:/x/3.jpg", "C:/x/3.jpg"},
        {"network path unchanged", "\\\\server\\share\\3.jpg", "\\\\server\\share\\3.jpg"},
        {"digit is no drive", "1:\\x\\3.jpg", "1:\\x\\3.jpg"},
        {"empty path unchanged", "", ""},
    };
    // clang-format on
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HostPicturePath(c.path), c.host);
    }
}

} // namespace
} // namespace tarvo
