#include "runtime/number_conventions.h"

#include <climits>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <optional>

#include "runtime/runtime_error.h"

namespace tarvo {
namespace {

// A locale object that frees itself.
class LocaleHandle {
public:
    explicit LocaleHandle(locale_t handle) : m_handle(handle) { }
    LocaleHandle(const LocaleHandle&) = delete;
    LocaleHandle& operator=(const LocaleHandle&) = delete;
    ~LocaleHandle()
    {
        if (m_handle != locale_t{})
            freelocale(m_handle);
    }
    locale_t Get() const { return m_handle; }

private:
    locale_t m_handle;
};

// The locale's strings are in its own character set; the program's texts are UTF-8.
std::string ToUtf8(const char* text, locale_t locale)
{
    const char* codeset = nl_langinfo_l(CODESET, locale);
    if (text[0] == '\0' || std::strcmp(codeset, "UTF-8") == 0 ||
        std::strcmp(codeset, "ANSI_X3.4-1968") == 0)
        return text;
    iconv_t converter = iconv_open("UTF-8", codeset);
    // iconv_open's documented failure value is (iconv_t)-1.
    if (converter == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr)
        return text;
    std::string input = text;
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t in_left = input.size();
    std::size_t out_left = output.size();
    const std::size_t result = iconv(converter, &in, &in_left, &out, &out_left);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return text;
    output.resize(output.size() - out_left);
    return output;
}

std::string Text(nl_item item, locale_t locale)
{
    return ToUtf8(nl_langinfo_l(item, locale), locale);
}

// A one-byte numeric item from 0 to highest (below CHAR_MAX); the C locale leaves these
// unspecified as CHAR_MAX or -1, that is 127 or 255 as a byte.
std::optional<int> Small(nl_item item, locale_t locale, int highest)
{
    const int value = static_cast<unsigned char>(*nl_langinfo_l(item, locale));
    if (value > highest)
        return std::nullopt;
    return value;
}

MoneyLayout LayoutOf(nl_item precedes, nl_item space, nl_item sign_position, locale_t locale)
{
    MoneyLayout layout;
    layout.symbol_precedes = Small(precedes, locale, 1).value_or(1) == 1;
    layout.separated_by_space = Small(space, locale, 2).value_or(0);
    layout.sign_position = Small(sign_position, locale, 4).value_or(1);
    return layout;
}

// The locale the environment selects for the category, or "C" where it names one that is not
// installed.
locale_t EnvironmentLocale(int category_mask, locale_t base)
{
    if (locale_t locale = newlocale(category_mask, "", base); locale != locale_t{})
        return locale;
    if (locale_t locale = newlocale(category_mask, "C", base); locale != locale_t{})
        return locale;
    return base;
}

} // namespace

NumberConventions ConventionsOfLocale(const std::string& locale_name)
{
    constexpr int kMask = LC_NUMERIC_MASK | LC_MONETARY_MASK;
    locale_t handle{};
    if (locale_name.empty()) {
        handle = EnvironmentLocale(LC_NUMERIC_MASK, handle);
        handle = EnvironmentLocale(LC_MONETARY_MASK, handle);
    } else {
        handle = newlocale(kMask, locale_name.c_str(), locale_t{});
    }
    if (handle == locale_t{}) {
        throw RuntimeError(ErrorKind::LocaleUnavailable,
                           "the locale \"" + locale_name + "\" is not installed");
    }
    const LocaleHandle locale(handle);
    const locale_t l = locale.Get();

    NumberConventions conventions;
    conventions.decimal_separator = Text(RADIXCHAR, l);
    if (conventions.decimal_separator.empty())
        conventions.decimal_separator = ".";
    conventions.grouping_separator = Text(THOUSEP, l);
    conventions.grouping = nl_langinfo_l(GROUPING, l);
    conventions.currency_decimal_separator = Text(MON_DECIMAL_POINT, l);
    conventions.currency_grouping_separator = Text(MON_THOUSANDS_SEP, l);
    conventions.currency_grouping = nl_langinfo_l(MON_GROUPING, l);
    // An empty mon_grouping is no grouping of amounts, which the conventions write as a first
    // size of CHAR_MAX: empty, the amounts would be grouped as the numbers.
    if (conventions.currency_grouping.empty())
        conventions.currency_grouping = std::string(1, static_cast<char>(CHAR_MAX));
    conventions.currency_symbol = Text(CURRENCY_SYMBOL, l);
    std::string code = Text(INT_CURR_SYMBOL, l);
    while (!code.empty() && static_cast<unsigned char>(code.back()) <= ' ')
        code.pop_back();
    conventions.international_currency_code = code;
    conventions.positive_sign = Text(POSITIVE_SIGN, l);
    conventions.negative_sign = Text(NEGATIVE_SIGN, l);
    if (conventions.negative_sign.empty())
        conventions.negative_sign = "-";
    conventions.currency_decimals = Small(FRAC_DIGITS, l, 15).value_or(2);
    conventions.positive_money = LayoutOf(P_CS_PRECEDES, P_SEP_BY_SPACE, P_SIGN_POSN, l);
    conventions.negative_money = LayoutOf(N_CS_PRECEDES, N_SEP_BY_SPACE, N_SIGN_POSN, l);
    return conventions;
}

} // namespace tarvo
