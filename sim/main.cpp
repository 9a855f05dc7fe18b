// vamok-sim: a simulated VAMOK instrument on a pseudo-terminal.
#include "sim/Instrument.h"
#include "sim/PtyServer.h"
#include "sim/SimOptions.h"
#include "sim/SimState.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

namespace {
// Set only by the signal handlers and read by the serve loop, hence volatile sig_atomic_t.
volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t switchedOff = 0;

void OnStopSignal(int)
{
    stopRequested = 1;
}

// SIGUSR1 is the instrument's power button: off, and on again.
void OnPowerSignal(int)
{
    // Each SIGUSR1 flips the state: the first switches off, the next switches on.
    switchedOff = !switchedOff;
}
} // namespace

int main(int argc, char** argv)
{
    using namespace vamok::sim;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "vamok-sim: %s\n%s", error.c_str(), kUsage);
        // Exit status 2 means bad arguments or state; 1 means the pseudo-terminal could not be set
        // up.
        return 2;
    }
    auto state = LoadState(options->statePath, error);
    if (!state) {
        std::fprintf(stderr, "vamok-sim: %s\n", error.c_str());
        return 2;
    }
    const auto instrument = MakeInstrument(options->dialect, std::move(*state));
    PtyServer server(*instrument, options->serve);
    if (!server.open(error)) {
        std::fprintf(stderr, "vamok-sim: %s\n", error.c_str());
        return 1;
    }
    // sa_flags stays zero (no SA_RESTART), so a signal interrupts poll or ppoll and the serve loop
    // sees the flags at once.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    struct sigaction power {};
    power.sa_handler = OnPowerSignal;
    sigemptyset(&power.sa_mask);
    sigaction(SIGUSR1, &power, nullptr);
    // Writes to a terminal whose other end has gone fail with an error instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // The path is printed and flushed before serving starts, so whoever reads stdout can open the
    // terminal.
    std::printf("PTY %s\n", server.path().c_str());
    std::fflush(stdout);
    server.serve(stopRequested, switchedOff);
    return 0;
}
