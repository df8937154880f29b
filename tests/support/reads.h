#pragma once
// Checks of reading one text, shared by the tests of the reader and of each platform's locales.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

namespace tarvo::test {

// The kind of the failure reading text, none where it reads.
inline std::optional<ErrorKind> ReadFailure(std::string_view text,
                                            const NumberConventions& conventions)
{
    try {
        TextToNumber(text, conventions);
    } catch (const RuntimeError& error) {
        return error.Kind();
    }
    return std::nullopt;
}

struct ReadCase {
    const char* name;
    const char* text;
    double value;
};

// The text reads as exactly the value, its sign included (-0 is not 0).
inline void ExpectReads(const ReadCase& c, const NumberConventions& conventions)
{
    SCOPED_TRACE(std::string(c.name) + ": \"" + c.text + "\"");
    try {
        const double value = TextToNumber(c.text, conventions);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    } catch (const RuntimeError& error) {
        ADD_FAILURE() << "refused: " << error.what();
    }
}

} // namespace tarvo::test
