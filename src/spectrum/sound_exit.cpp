/*
 * A process-wide flag, set once sound is used, decides whether LeaveProcess returns its status or
 * ends the process at once.
 */
#include "spectrum/sound_exit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace cantovox {

namespace {
std::atomic<bool> engineUsed{false};
}  // namespace

void markSoundEngineUsed() {
    engineUsed.store(true);
}

bool soundEngineUsed() {
    return engineUsed.load();
}

int LeaveProcess(int status) {
    if (soundEngineUsed())
        ExitWithoutSoundTeardown(status);
    return status;
}

void ExitWithoutSoundTeardown(int status) {
    std::cout.flush();
    std::cerr.flush();
    // Flushes every C output stream, since _Exit writes no pending buffers.
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace cantovox
