#include "runtime/number_conventions.h"

// Provisional: C conventions until locale reading lands.
namespace tarvo {

NumberConventions ConventionsOfLocale(const std::string&)
{
    return NumberConventions();
}

} // namespace tarvo
