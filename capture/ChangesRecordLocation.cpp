/*
 * Works out where the changes record lives, as a path only; nothing here opens or creates a file
 * or folder. On Windows the default path goes from APPDATA through the folder joiner; elsewhere a
 * home folder is found first and handed, with XDG_CONFIG_HOME, to the XDG rule. An empty string
 * stands for no folder found and is passed on to the caller as it is.
 */
#include "capture/ChangesRecordLocation.h"

#include "capture/ChangesRecord.h"
#include "common/AppIdentity.h"

#include <cstdlib>

#if defined(_WIN32)
#include "platform/WideText.h"

#include <cwchar>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace Orvanta {

std::string ChangesRecordPathIn(const std::string& settingsFolder)
{
#if defined(_WIN32)
    constexpr char kSeparator = '\\';
#else
    constexpr char kSeparator = '/';
#endif
    if (settingsFolder.empty()) {
        return {};
    }
    const char last = settingsFolder.back();
    // A folder that already ends in a separator gets no second one; on Windows both slashes count.
    const bool ends = last == '/' || last == kSeparator;
    return settingsFolder + (ends ? "" : std::string(1, kSeparator)) + kChangesRecordFileName;
}

std::string XdgChangesRecordPath(const char* xdgConfigHome, const std::string& home)
{
    // The XDG rule names POSIX paths, whatever system the program was built for.
    const std::string tail = std::string("/") + ORVANTA_APP_NAME + "/" + kChangesRecordFileName;
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        return xdgConfigHome + tail;
    }
    if (home.empty()) {
        return {};
    }
    return home + "/.config" + tail;
}

std::string DefaultChangesRecordPath()
{
#if defined(_WIN32)
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || appData[0] == L'\0') {
        return {};
    }
    return ChangesRecordPathIn(Utf8FromWide(appData) + "\\" + ORVANTA_APP_NAME);
#else
    std::string home;
    if (const char* variable = std::getenv("HOME"); variable != nullptr && variable[0] != '\0') {
        home = variable;
    } else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        // Copied into the string at once, because getpwuid may reuse its storage on a later call.
        home = user->pw_dir;
    }
    return XdgChangesRecordPath(std::getenv("XDG_CONFIG_HOME"), home);
#endif
}

}  // namespace Orvanta
