#pragma once
// The results list's store of lines: text packed in blocks, so that hundreds of thousands of lines
// cost about their own length in bytes. Plain C++; the list (results_list.h) draws and measures.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::qt {

// Lines of text packed in blocks: a block holds the text of up to kLinesPerBlock lines end to end
// and where each ends, so a line costs its bytes and four more, and growing the store never
// copies more than one block.
class PackedLines {
public:
    // Throws std::length_error for a line that does not fit a block's 32-bit offsets.
    void Append(std::string_view line);
    std::size_t Size() const { return m_size; }
    // The line at that row; throws std::out_of_range for a row past the end.
    std::string_view At(std::size_t row) const;

private:
    static constexpr std::size_t kLinesPerBlock = 1024;
    struct Block {
        std::string text;
        std::vector<std::uint32_t> ends;
    };
    std::vector<Block> m_blocks;
    std::size_t m_size = 0;
};

} // namespace tarvo::qt
