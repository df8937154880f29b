#include "calculation/calculate_command.h"

#include "calculation/payment.h"
#include "runtime/numbers.h"

namespace tarvo {

void CalculateCommand(WindowServices& window, const NumberConventions& conventions,
                      const PictureRotation& rotation)
{
    // Each statement is one step; a throw ends the run there and leaves earlier effects in place.
    // All four fields convert before anything visible happens.
    PaymentInputs inputs{};
    inputs.sales = TextToNumber(window.FieldText(InputField::Sales), conventions);
    inputs.down = TextToNumber(window.FieldText(InputField::Down), conventions);
    inputs.rate = TextToNumber(window.FieldText(InputField::Rate), conventions);
    inputs.years = TextToNumber(window.FieldText(InputField::Years), conventions);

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
