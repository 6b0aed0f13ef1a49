#pragma once
// Waiting on Qt events in tests: a QCoreApplication for the whole test program, and a wait
// that runs the event loop until a condition holds. The wait blocks until the next event
// arrives (a socket, a pseudo-terminal, a report from a read thread, a timer) and never
// sleeps for a fixed time; the bound only ends a test that would otherwise hang.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace cantovox::test {

inline void ensureCoreApp() {
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char arg0[] = "cantovox-test";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

// Runs the event loop until `done` holds; false if it still does not after `boundMs`.
inline bool waitUntil(const std::function<bool()>& done, int boundMs = 10000) {
    ensureCoreApp();
    const QDeadlineTimer deadline(boundMs);
    QTimer wake;  // makes sure the loop wakes up at the bound
    wake.setSingleShot(true);
    wake.start(boundMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Lets every event that is already due run, without waiting for more.
inline void drainEvents() {
    ensureCoreApp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace cantovox::test
