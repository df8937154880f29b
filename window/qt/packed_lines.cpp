/*
 * Stores appended lines in blocks of kLinesPerBlock, each block one string holding its lines end
 * to end plus their end offsets, so a row is found by division and its text by two offsets.
 */
#include "window/qt/packed_lines.h"

#include <limits>
#include <stdexcept>

namespace tarvo::qt {

void PackedLines::Append(std::string_view line)
{
    if (m_blocks.empty() || m_blocks.back().ends.size() == kLinesPerBlock) {
        // A full block keeps exactly its text; only the last block has room to grow.
        if (!m_blocks.empty())
            m_blocks.back().text.shrink_to_fit();
        m_blocks.emplace_back();
        m_blocks.back().ends.reserve(kLinesPerBlock);
    }
    Block& block = m_blocks.back();
    if (line.size() > std::numeric_limits<std::uint32_t>::max() - block.text.size())
        throw std::length_error("a line too long for the results list");
    block.text.append(line);
    // Ends are cumulative within a block: lines "ab" then "cde" give ends 2 and 5.
    block.ends.push_back(static_cast<std::uint32_t>(block.text.size()));
    ++m_size;
}

std::string_view PackedLines::At(std::size_t row) const
{
    const Block& block = m_blocks.at(row / kLinesPerBlock);
    const std::size_t index = row % kLinesPerBlock;
    // A block's first line starts at 0; row 1025 is block 1, index 1, spanning ends[0] to ends[1].
    const std::uint32_t begin = index == 0 ? 0 : block.ends.at(index - 1);
    return std::string_view(block.text).substr(begin, block.ends.at(index) - begin);
}

} // namespace tarvo::qt
