#pragma once
// The program's one command: read the four fields, show the next picture, compute the payment,
// compose its sentence, sound the alert and append the sentence to the results list.

#include <string>

#include "pictures/picture_rotation.h"
#include "runtime/number_conventions.h"
#include "runtime/runtime_error.h"

namespace tarvo {

// What CalculateCommand needs from the window; the window implements it.
class WindowServices {
public:
    virtual ~WindowServices() = default;
    // The current text of the field, UTF-8, read afresh on every call.
    virtual std::string FieldText(InputField field) const = 0;
    // Replaces the shown picture with the one at path. Throws RuntimeError (PictureMissing,
    // PictureUnreadable) and then keeps the previous picture.
    virtual void ShowPicture(const std::string& path) = 0;
    virtual void Alert() = 0;
    // Adds line as the new last line of the results list; never selects or scrolls to it.
    virtual void AppendLine(const std::string& line) = 0;
    // Gives the field the keyboard focus with all its text selected, so that typing replaces it.
    virtual void FocusField(InputField field) = 0;
};

// Runs one calculation, in this order: read sales, down, rate and years; take the next picture
// path; show the picture; compute the payment; compose the line; alert; append the line.
// A failing step throws RuntimeError and ends the run there; what earlier steps did stays done.
// A failure of a field's text or value names the field (RuntimeError::Input).
void CalculateCommand(WindowServices& window, const NumberConventions& conventions,
                      const PictureRotation& rotation);

} // namespace tarvo
