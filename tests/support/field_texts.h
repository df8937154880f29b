#pragma once
// Texts that a screen reader must read whole from the fields, for the tests of both windows and
// for the screen reader's test of the Linux program (tests/desktop/screen_reader_test.py, which
// keeps its own copy in Python): a screen reader reads a field's value as the field takes the
// focus, and a value read one character short is a wrong number.

namespace tarvo::test {

struct FieldText {
    const char* name;
    const char* field; // the object name in both forms
    const char* text;  // UTF-8
};

// clang-format off
inline constexpr FieldText kFieldTexts[] = {
    //  name                                field       text
    {"the sale price the form starts with", "txtSales", "100000"},
    {"one character",                       "txtRate",  "6"},
    {"two characters",                      "txtYears", "30"},
    {"the down payment the form starts with", "txtDown", "10000"},
    {"German groups and decimals",          "txtSales", "1.234.567,89"},
    {"a currency sign and a no-break space", "txtDown", "25.000,00\u00a0\u20ac"},
    {"longer than the field shows",         "txtSales",
     "123456789012345678901234567890123456789012345678901234567890"},
    {"empty",                               "txtRate",  ""},
};
// clang-format on

} // namespace tarvo::test
