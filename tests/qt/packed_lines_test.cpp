// The results list's store of lines: every line comes back whole, however many there are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/qt/packed_lines.h"

namespace tarvo::qt::test {
namespace {

TEST(PackedLines, EveryLineComesBackWholeAcrossBlocks)
{
    // Empty, one byte, multi-byte UTF-8, a long line, and enough of them to fill three blocks.
    const std::vector<std::string> kinds = {
        "", "x", "A loan of 90000 dollars  at 6% for 30 years =  539.6",
        "A loan of 1\u202f234,5 \u20ac  at 6,5% for 30 years =  568,86", std::string(5000, '7')};
    std::vector<std::string> lines(3000);
    for (std::size_t row = 0; row < lines.size(); ++row)
        lines[row] = kinds[row % kinds.size()] + (row % 7 == 0 ? std::to_string(row) : "");
    PackedLines packed;
    for (const std::string& line : lines)
        packed.Append(line);
    ASSERT_EQ(packed.Size(), lines.size());
    for (std::size_t row = 0; row < lines.size(); ++row)
        ASSERT_EQ(packed.At(row), lines[row]) << "line " << row;
}

} // namespace
} // namespace tarvo::qt::test
