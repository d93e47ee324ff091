#pragma once
// The signals that end a run early: SIGINT, SIGTERM, SIGHUP and SIGPIPE. The first one caught is
// only noted, and a wake descriptor becomes readable, so that the run stops where it is safe to
// (a read waiting on a quiet pipe ends, see DescriptorSource), removes its temporary file, and then
// dies of that signal with its default action, as the shell expects. A second signal while the
// run is stopping ends it at once: its handler removes the temporary file named to it beforehand
// and re-raises the signal (a repeated SIGPIPE, which every further write to a pipe without a
// reader raises, does not count). A signal that the process inherited as ignored stays ignored.
//
// The handlers may run on any thread of the process and only note the signal; the functions
// below are called from its main thread, and holding signals off (HeldSignals) is for a step when
// no other thread runs.

#include <signal.h>

namespace hygro::cli {

// Installs the handlers and makes the wake descriptor. False when that failed (errno is set).
bool CatchInterruptions();

// The first signal caught, or 0.
int InterruptionSignal();

// Readable once a signal has been caught; -1 before CatchInterruptions.
int WakeDescriptor();

// The file a second signal removes: `path` (copied), or none for nullptr. Signals are held off
// while it changes, so a handler never sees half a path.
void SetTemporaryFile(const char* path);

// Holds the caught signals off while it lives, so that no handler runs in the middle of a step
// (the rename that puts the output in place); those caught meanwhile are delivered at its end.
class HeldSignals {
  public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t before_;  // restored at the end, so that holds may nest
};

// Restores the signals' default actions: after the output is in place, a signal ends the process
// as it would any program.
void StopCatchingInterruptions();

// Dies of `signal` with its default action. Returns only if the signal does not end the process,
// with 128 + signal, the status a shell gives it.
int DieOf(int signal);

}  // namespace hygro::cli
