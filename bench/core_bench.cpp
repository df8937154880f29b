// What a click costs beside the picture: reading the four fields, the payment, the sentence.
#include <string>

#include <benchmark/benchmark.h>

#include "calculation/calculate_command.h"
#include "calculation/payment.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "tests/support/conventions.h"

namespace tarvo {
namespace {

// Conventions are built once before the loop, so each iteration times only the read of a six-digit
// plain number.
void BM_TextToNumberPlain(benchmark::State& state)
{
    const NumberConventions us = test::UsConventions();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToNumber("100000", us));
}
BENCHMARK(BM_TextToNumberPlain);

// The same read on a text with parentheses, dot grouping, a decimal comma and a euro sign, under
// the comma conventions.
void BM_TextToNumberCurrency(benchmark::State& state)
{
    const NumberConventions comma = test::CommaConventions();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToNumber("(1.234.567,89 €)", comma));
}
BENCHMARK(BM_TextToNumberCurrency);

// Reading grows linearly with the text: the time per byte stays flat from 1 KB to 10 MB.
void BM_TextToNumberLongDigits(benchmark::State& state)
{
    const NumberConventions us = test::UsConventions();
    // One string of range(0) sevens; Range from 1 << 10 to 10 << 20 steps by eights, giving 1024,
    // 8192, 65536, 524288, 4194304 and 10485760 bytes.
    const std::string digits(static_cast<std::size_t>(state.range(0)), '7');
    for (auto _ : state) {
        // Even 1024 sevens make about 7.8e1023, beyond the double range, so a read may end in
        // RuntimeError; catching it keeps every iteration counted.
        try {
            benchmark::DoNotOptimize(TextToNumber(digits, us));
        } catch (const RuntimeError&) {
        }
    }
    // Bytes processed turn the time into a rate per byte, which is what shows the read staying
    // linear as the text grows.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextToNumberLongDigits)->Range(1 << 10, 10 << 20)->Unit(benchmark::kMicrosecond);

void BM_NumberText(benchmark::State& state)
{
    const NumberConventions us = test::UsConventions();
    // 539.5954726374812 is the unrounded payment for 90000 at 6% over 30 years, so the formatting
    // works through a full-precision fraction.
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberText(539.5954726374812, us));
}
BENCHMARK(BM_NumberText);

void BM_MonthlyPayment(benchmark::State& state)
{
    const NumberConventions us = test::UsConventions();
    for (auto _ : state)
        benchmark::DoNotOptimize(MonthlyPayment({100000, 10000, 6, 30}, us));
}
BENCHMARK(BM_MonthlyPayment);

// Answers each field with the window's default text and discards what the command shows;
// DoNotOptimize on the texts keeps the compiler from dropping them. An InputField outside the four
// cases reads as empty.
class NullWindow final : public WindowServices {
public:
    std::string FieldText(InputField field) const override
    {
        switch (field) {
        case InputField::Sales:
            return "100000";
        case InputField::Down:
            return "10000";
        case InputField::Rate:
            return "6";
        case InputField::Years:
            return "30";
        }
        return {};
    }
    void ShowPicture(const std::string& path) override { benchmark::DoNotOptimize(path.data()); }
    void Alert() override { }
    void AppendLine(const std::string& line) override { benchmark::DoNotOptimize(line.data()); }
    void FocusField(InputField) override { }
};

// A whole calculation with the real clock-seeded draw, less the window's own work.
void BM_CalculateCommand(benchmark::State& state)
{
    const NumberConventions us = test::UsConventions();
    const PictureRotation rotation;
    NullWindow window;
    for (auto _ : state)
        CalculateCommand(window, us, rotation);
}
BENCHMARK(BM_CalculateCommand);

} // namespace
} // namespace tarvo
