#pragma once
// The system's requests to end: a hang-up (the session ending, the terminal
// closed) and the stop signals of the command-line tools.
namespace plat {

// From now on SIGHUP ends the process as SIGTERM does: it raises SIGTERM,
// whose handler (SDL's, once its events run: a quit from any screen, the
// settings written) or default then applies.
void TreatHangUpAsTerminate();

// From now on SIGINT and SIGTERM do not end the process: they are noted, and
// a long run asks StopRequested between its steps. The first one asked for
// is kept.
void CatchStopSignals();
// The signal that asked to stop (SIGINT or SIGTERM), 0 while none did.
int StopRequested();
// Ends the process as the stop signal would have without the catch (the
// shell then sees it killed by that signal).
[[noreturn]] void EndByStopSignal(int signal);

}  // namespace plat
