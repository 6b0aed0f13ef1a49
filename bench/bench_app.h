#pragma once
// The Qt application objects that benchmarks with sockets, timers, an event loop or widgets
// need; created once for the whole benchmark executable.

#include <QApplication>
#include <QCoreApplication>

namespace cantovox {

inline void ensureApp() {
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char arg0[] = "cantovox_bench";
    static char* argv[] = {arg0, nullptr};
    new QCoreApplication(argc, argv);
}

// The widget application for benchmarks of the window, on Qt's offscreen platform.
inline QApplication& ensureWidgetApp() {
    static int argc = 1;
    static char arg0[] = "cantovox_bench";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace cantovox
