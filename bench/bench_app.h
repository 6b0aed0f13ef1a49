#pragma once
// The Qt application object that benchmarks with sockets, timers or an event loop need;
// created once for the whole benchmark executable.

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

}  // namespace cantovox
