// SPDX-License-Identifier: MIT
#include "window_system_check.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace quillow {

namespace {

constexpr const char* Advice =
    "quillow: no display to show the window on: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), as a desktop "
    "session does\n";

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
// The platform asked for with -platform NAME, --platform NAME or
// -platform=NAME, else by QT_QPA_PLATFORM; empty for the default.
std::string chosenPlatform(int argc, char** argv)
{
    // The first match wins. A "-platform" that is the last word has no value and falls through to
    // the environment variable.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        for (const std::string_view option : {"-platform", "--platform"}) {
            if (argument == option && i + 1 < argc) return argv[i + 1];
            // "-platform=xcb" yields "xcb"; a bare "-platformx" does not match.
            if (argument.starts_with(option) && argument.size() > option.size() && argument[option.size()] == '=') {
                return std::string(argument.substr(option.size() + 1));
            }
        }
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
}

bool set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}
#endif

// The handler in place before the guard, forwarded to while the guard lives and put back when it
// goes.
QtMessageHandler previousHandler = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The toolkit explains a display it cannot reach in warnings before it
    // gives up; the one line below says it for the player.
    if (type == QtFatalMsg) {
        std::fputs(Advice, stderr);
        // _Exit ends the process at once with status 1, before the toolkit's fatal path aborts.
        std::_Exit(1);
    }
    // The toolkit's platform warnings (qt.qpa.*) are dropped while the guard lives; any other
    // message goes on to the earlier handler.
    if (context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0) return;
    if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

std::optional<std::string> missingDisplay(int argc, char** argv)
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const std::string platform = chosenPlatform(argc, argv);
    // An empty choice is Qt's default, which may pick either system, so a display for either one
    // will do; prefixes also match variants such as "wayland-egl".
    const bool x11 = platform.empty() || platform.starts_with("xcb");
    const bool wayland = platform.empty() || platform.starts_with("wayland");
    // Any other platform, such as offscreen, needs no display named here.
    if (!x11 && !wayland) return std::nullopt;
    if ((x11 && set("DISPLAY")) || (wayland && set("WAYLAND_DISPLAY"))) return std::nullopt;
    return std::string(Advice);
#else
    (void)argc;
    (void)argv;
    return std::nullopt;
#endif
}

WindowSystemGuard::WindowSystemGuard()
{
    previousHandler = qInstallMessageHandler(handler);
}

WindowSystemGuard::~WindowSystemGuard()
{
    qInstallMessageHandler(previousHandler);
}

}  // namespace quillow
