#include "calculation/calculate_command.h"

#include "calculation/payment.h"
#include "runtime/numbers.h"

namespace tarvo {
namespace {

// The field's text read as a number; a text that is none fails naming the field and its text.
double ReadField(const WindowServices& window, InputField field,
                 const NumberConventions& conventions)
{
    std::string text = window.FieldText(field);
    try {
        return TextToNumber(text, conventions);
    } catch (RuntimeError& error) {
        error.SetInput({field, InputProblem::Unreadable, std::move(text)});
        throw;
    }
}

} // namespace

void CalculateCommand(WindowServices& window, const NumberConventions& conventions,
                      const PictureRotation& rotation)
{
    // Each statement is one step; a throw ends the run there and leaves earlier effects in place.
    // All four fields convert before anything visible happens.
    PaymentInputs inputs{};
    inputs.sales = ReadField(window, InputField::Sales, conventions);
    inputs.down = ReadField(window, InputField::Down, conventions);
    inputs.rate = ReadField(window, InputField::Rate, conventions);
    inputs.years = ReadField(window, InputField::Years, conventions);

    // The picture changes before the payment is computed, so a payment that fails still leaves
    // the new picture shown.
    const std::string path = rotation.NextPicturePath();
    window.ShowPicture(path);

    const double payment = MonthlyPayment(inputs, conventions);
    const std::string line = ResultLine(inputs, payment, conventions);
    window.Alert();
    window.AppendLine(line);
}

} // namespace tarvo
