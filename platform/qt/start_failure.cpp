#include "start_failure.h"

#include "window_system.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform::qt {

namespace {

constexpr std::string_view kName = "brenvik-quilmera";

struct Held {
    QtMsgType type;
    QString message;
};

QtMessageHandler previous = nullptr;
std::vector<Held> held;

// The installed name when PATH finds this very program, else its full path.
std::string ProgramCommand()
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::string(kName);
    const std::string path = qEnvironmentVariable("PATH").toStdString();
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        const fs::path candidate = fs::path(path.substr(start, end - start)) / self.filename();
        if (end > start && fs::equivalent(candidate, self, error))
            return self.filename().string();
        start = end + 1;
    }
    return self.string();
}

std::string Variable(const char* name, const char* fallback)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? fallback : value.toStdString();
}

// Whether Qt said it found no plugin for the window system: Wayland's comes
// in a package of its own, which is only recommended.
bool PluginMissing(const std::string& name)
{
    const QString missing =
        QStringLiteral("Could not find the Qt platform plugin \"%1\"").arg(QString::fromStdString(name));
    return std::any_of(held.begin(), held.end(), [&](const Held& entry) { return entry.message.contains(missing); });
}

// The display a window system of QT_QPA_PLATFORM reaches, or nothing.
std::string Display(const std::string& name)
{
    if (name == "xcb")
        return "the X display \"" + Variable("DISPLAY", "") + "\"";
    if (name.starts_with("wayland"))
        return "the Wayland display \"" + Variable("WAYLAND_DISPLAY", "wayland-0") + "\"" +
            (PluginMissing(name) ? " without Qt's Wayland plugin (on Debian, the package qt6-wayland)" : "");
    return "";
}

// Which displays the window systems named in QT_QPA_PLATFORM, tried in turn,
// could not reach.
std::string Problem()
{
    const std::string platform = Variable("QT_QPA_PLATFORM", "xcb");
    std::string displays;
    for (std::size_t start = 0; start <= platform.size();) {
        const std::size_t end = std::min(platform.find(';', start), platform.size());
        const std::string entry = platform.substr(start, end - start);
        const std::string display = Display(entry.substr(0, entry.find(':')));
        if (display.empty())
            return "cannot start the window system \"" + platform + "\".";
        displays += (displays.empty() ? "" : ", nor ") + display;
        start = end + 1;
    }
    return "cannot reach " + displays + ".";
}

}  // namespace

std::string NoDisplayMessage(const std::string& problem)
{
    // Another window system asked for by name would win over DISPLAY.
    const std::string platform = Variable("QT_QPA_PLATFORM", "xcb");
    const std::string unset = platform.starts_with("xcb") || !WindowSystemNamed() ? "" : "env -u QT_QPA_PLATFORM ";
    const std::string command = ProgramCommand();
    const std::string x = "DISPLAY=:0 " + command;
    if (!platform.starts_with("wayland"))
        return std::string(kName) + " " + problem +
            "\nRun it from a desktop session, or point it at a running X server, for example:\n    " + unset + x;
    // Only Wayland was tried: a compositor's display is a socket in
    // XDG_RUNTIME_DIR, or a full path.
    const std::string runtime = Variable("XDG_RUNTIME_DIR", "");
    const std::string where = runtime.empty() ? "XDG_RUNTIME_DIR, which is not set" : "XDG_RUNTIME_DIR, " + runtime;
    return std::string(kName) + " " + problem +
        "\nRun it from a desktop session, or point WAYLAND_DISPLAY at a running Wayland compositor's display (in " +
        where + "), or DISPLAY at a running X server, for example:\n    WAYLAND_DISPLAY=wayland-0 " + command +
        "\n    " + unset + x;
}

void WatchStart()
{
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtFatalMsg) {
            // Qt's own warnings about a failure would only add confusion.
            held.push_back({type, message});
            return;
        }
        std::fprintf(stderr, "%s\n", NoDisplayMessage(Problem()).c_str());
        std::fflush(stderr);
        std::_Exit(1);
    });
}

void StartSucceeded()
{
    qInstallMessageHandler(previous);
    for (const Held& entry : held)
        qt_message_output(entry.type, QMessageLogContext(), entry.message);
    held.clear();
}

}  // namespace platform::qt
