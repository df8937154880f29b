/*
 * Turns a RuntimeError from a calculation into the report the user reads. ReportOf starts from the
 * error's kind, the caption and the error's own message. When the error names an input field, that
 * message is replaced by a sentence built from the field's label and either a diagnosis of text
 * that did not read or the problem with a value that did. Otherwise, when the error carries a
 * picture path with a folder, a sentence about the pictures is added. Every example in a sentence
 * comes from ExamplesFor, written under the same conventions the fields were read with.
 */
#include "calculation/user_feedback.h"

#include "runtime/number_diagnosis.h"
#include "runtime/numbers.h"
#include "runtime/quoted_text.h"
#include "runtime/runtime_error.h"

namespace tarvo {
namespace {

// How a separator is named in a sentence: in quotes, or in words where it cannot be seen.
std::string SeparatorName(const std::string& separator)
{
    // The plain space, the no-break space (U+00A0) and the narrow no-break space (U+202F) all
    // print as blanks, so they are named in words; any other separator is shown in quotes as it
    // is.
    if (separator == " " || separator == "\u00A0" || separator == "\u202F")
        return "a space";
    return "\"" + separator + "\"";
}

// Whether text reads as a number under conventions.
bool Reads(const std::string& text, const NumberConventions& conventions)
{
    // Any RuntimeError from TextToNumber counts as not reading, and the value read is discarded.
    try {
        TextToNumber(text, conventions);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

// Why the text of the field is no number, and what to type instead.
std::string UnreadableText(const std::string& field, const std::string& text, bool beyond_range,
                           const NumberConventions& conventions)
{
    const std::string holds = "The " + field + " field holds " + QuotedText(text);
    const ReportExamples examples = ExamplesFor(conventions);
    const std::string written_like = "written here like " + examples.number;
    // When the read failed by overflow (ReportOf passes that as beyond_range), the diagnosis is
    // skipped and the TooLarge sentence is used directly.
    const NumberDiagnosis diagnosis = beyond_range ? NumberDiagnosis{NumberFault::TooLarge, {}, {}}
                                                   : DiagnoseNumberText(text, conventions);
    switch (diagnosis.fault) {
    case NumberFault::Empty:
        return "The " + field + " field is empty. Type a number, " + written_like + ".";
    case NumberFault::NoDigits:
        return holds + ", which has no digits. Type a number, " + written_like + ".";
    case NumberFault::StrayPart:
        return holds + ": " + QuotedText(diagnosis.stray) +
               " is not part of a number here. Type a " + "number without it, " + written_like +
               ".";
    case NumberFault::OtherSeparators: {
        // The number meant, written here; at the very end of the range of numbers, rounded to
        // the digits shown, it may lie beyond it, and then the report shows only the example.
        const std::string meant = GroupedNumberText(*diagnosis.meant, conventions);
        if (!Reads(meant, conventions))
            return holds + ", which is not how this computer writes numbers. Type a number " +
                   written_like + ".";
        return holds + ", which is not how this computer writes numbers. Type " + meant +
               "; numbers are " + written_like + ".";
    }
    case NumberFault::TwoSigns:
        return holds + ", which has more than one sign. Type a number with one sign at most, " +
               written_like + ".";
    case NumberFault::SignAndParentheses:
        return holds + ", which has both a sign and parentheses. Type a negative number with " +
               "one of them, written here like " + examples.negative + ".";
    case NumberFault::MisplacedSeparator: {
        std::string separators =
            "with " + SeparatorName(conventions.decimal_separator) + " before the decimals";
        // Group separators are named only when the conventions have both a grouping separator and
        // a grouping pattern; otherwise only the decimal separator is named.
        if (!conventions.grouping_separator.empty() && !conventions.grouping.empty())
            separators = "with " + SeparatorName(conventions.grouping_separator) +
                         " between groups of digits and " +
                         SeparatorName(conventions.decimal_separator) + " before the decimals";
        return holds + ", whose separators stand where this computer puts none. Type a number " +
               "written like " + examples.number + ", " + separators + ".";
    }
    case NumberFault::TooLarge:
        return holds + ", a number too large to compute with. Type a smaller number, " +
               written_like + ".";
    }
    // Reached only for a fault value that no case above lists, so the sentence stays generic.
    return holds + ", which is not a number. Type a number, " + written_like + ".";
}

// What is wrong with a field's value that reads as a number, and what to type instead.
std::string ValueText(const InputFailure& input, const NumberConventions& conventions)
{
    const ReportExamples examples = ExamplesFor(conventions);
    const std::string& price = examples.price;
    const std::string& rate = examples.rate;
    const std::string& years = examples.years;
    switch (input.problem) {
    // Unreadable text is reported by UnreadableText, which ReportOf calls instead; here it falls
    // to the empty return.
    case InputProblem::Unreadable:
        break;
    case InputProblem::NoPayments:
        return "The Years field gives no monthly payment: a term of 0 years has none. Type a "
               "term longer than 0, such as " +
               years + ".";
    case InputProblem::TermTooLong:
        return "The Years field holds more years than can be counted in months. Type a shorter "
               "term, such as " +
               years + ".";
    case InputProblem::FinancedTooLarge:
        return "The Sale Price less the Down Payment is too large to compute with. Type a "
               "smaller Sale Price, such as " +
               price + ".";
    case InputProblem::PaymentTooLarge:
        // Rate and Years get their own sentences; Sales and Down fall through to the Sale Price
        // sentence below.
        switch (input.field) {
        case InputField::Rate:
            return "At this Interest Rate the monthly payment is too large to compute. Type a "
                   "lower rate, such as " +
                   rate + ".";
        case InputField::Years:
            return "Over so short a term the monthly payment is too large to compute. Type a "
                   "longer term in the Years field, such as " +
                   years + ".";
        case InputField::Sales:
        case InputField::Down:
            break;
        }
        return "For this Sale Price the monthly payment is too large to compute. Type a smaller "
               "Sale Price, such as " +
               price + ".";
    case InputProblem::RateTooLow:
        return "At an Interest Rate of " + examples.lowest_rate +
               " or below no monthly payment can be computed over this term. Type a higher "
               "rate, such as " +
               rate + ".";
    }
    // Empty for Unreadable, and for any problem value the switch does not list.
    return {};
}

// The folder of a picture's path: up to its last separator, either kind; empty for none.
std::string FolderOf(const std::string& path)
{
    // "pictures/3.jpg" gives "pictures/", "C:\art\1.jpg" gives "C:\art\", and "1.jpg" gives "".
    // The separator is kept at the end of the folder.
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

} // namespace

ReportExamples ExamplesFor(const NumberConventions& conventions)
{
    // The order must follow the fields of ReportExamples: number, negative, price, rate, years,
    // lowest_rate. The first three use GroupedNumberText and the last three NumberText. -1200 a
    // year is -1200 / 100 / 12 = -1 a month, the rate at which PaymentFailure reports RateTooLow.
    return {GroupedNumberText(1234.5, conventions),
            GroupedNumberText(-1234.5, conventions),
            GroupedNumberText(250000, conventions),
            NumberText(6, conventions),
            NumberText(30, conventions),
            NumberText(-1200, conventions)};
}

std::string_view FieldLabel(InputField field)
{
    switch (field) {
    case InputField::Sales:
        return "Sale Price";
    case InputField::Down:
        return "Down Payment";
    case InputField::Rate:
        return "Interest Rate";
    case InputField::Years:
        return "Years";
    }
    // An empty view for a field value the switch does not list.
    return {};
}

FailureReport ReportOf(const RuntimeError& error, std::string_view caption,
                       const NumberConventions& conventions)
{
    // With no input failure and no picture folder, the error's own message is the whole text.
    FailureReport report{error.Kind(), std::string(caption), error.what(), std::nullopt};
    // An input failure comes first: the field is set so that the window can focus it, and the text
    // is replaced entirely.
    if (const std::optional<InputFailure>& input = error.Input()) {
        report.field = input->field;
        report.text = input->problem == InputProblem::Unreadable
                          ? UnreadableText(std::string(FieldLabel(input->field)), input->text,
                                           error.Kind() == ErrorKind::Overflow, conventions)
                          : ValueText(*input, conventions);
    } else if (const std::string folder = FolderOf(error.PicturePath()); !folder.empty()) {
        // The picture sentence is appended to the error's message rather than replacing it. An
        // empty picture path, or a bare file name, leaves the text unchanged.
        report.text += ". The folder " + folder +
                       " must hold the six pictures, JPEG files named 1.jpg to 6.jpg.";
    }
    return report;
}

} // namespace tarvo
