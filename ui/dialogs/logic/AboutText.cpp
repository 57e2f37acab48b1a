/*
 * Supplies the About dialog's texts from literals and build-time macros, and stops the build with
 * an error when the version number is not defined.
 */
#include "ui/dialogs/logic/AboutText.h"

#include "common/AppIdentity.h"

#ifndef ORVANTA_VERSION_NUMBER
#error "ORVANTA_VERSION_NUMBER is set by the build from the project version"
#endif

namespace Orvanta {

namespace AboutText {

std::string_view ProductName()
{
    return "Orvanta";
}

std::string VersionLine()
{
    return std::string("Version ") + ORVANTA_VERSION_NUMBER;
}

std::string_view WebAddress()
{
    return ORVANTA_WEB_ADDRESS;
}

}  // namespace AboutText

}  // namespace Orvanta
