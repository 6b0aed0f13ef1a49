#pragma once
// Leaving a process that has used the sound server.
//
// Qt Multimedia 6.4 tears its PulseAudio engine down from an exit handler while libpulse's own
// thread may still be dispatching a reply. About one run in twenty then aborts inside libpulse
// ("Assertion 'pd' failed", "Assertion '!e->dead' failed") or crashes, after all the work is
// done: a command that printed its result would exit with a crash status, and the window would
// leave a crash report on close. A process that has used sound therefore ends here, after its
// own objects are gone and its output is written, without the library exit handlers.

namespace cantovox {

// Noted by every use of Qt Multimedia's sound engine (the input list, a capture).
void markSoundEngineUsed();
bool soundEngineUsed();

// Flushes the C and C++ standard streams and ends the process with `status`, skipping exit
// handlers and static destructors. Call it last: files, settings and sockets of the program
// must already be closed.
[[noreturn]] void ExitWithoutSoundTeardown(int status);

// The end of main() for a process that may have used sound: `status` is returned as usual
// when the sound engine was never used, otherwise the process ends through
// ExitWithoutSoundTeardown.
int LeaveProcess(int status);

}  // namespace cantovox
