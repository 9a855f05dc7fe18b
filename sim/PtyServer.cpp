/*
 * Plays a simulated instrument on a pseudo-terminal. open creates the terminal pair in raw mode.
 * serve then polls the master side, collects bytes in pendingInput_ and hands them to the
 * Instrument; each answer passes through the FaultInjector before it is written back. With pacing
 * on, readInput notes when the incoming bytes would finish crossing a real serial line, and send
 * writes the answer in small slices timed from that moment through waitUntil, which keeps reading
 * input meanwhile. The record file is rewritten after handled input and at the start and end,
 * whenever the instrument's write count has changed since the last save.
 */
#include "sim/PtyServer.h"

#include "sim/Hex.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace vamok::sim {

namespace {
// Poll timeout in serve and writeSome, and also the pause after a hang-up, so the loop re-checks
// stop about every 20 ms.
constexpr int kPollMs = 20;

// Any rate not listed falls through to B1500000. For example, an instrument at 19200 baud is
// compared against B1500000 in lineSpeedMatches.
speed_t SpeedCode(long baud)
{
    switch (baud) {
    case 9600:
        return B9600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return B1500000;
    }
}

void SleepMs(long ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
} // namespace

// faults_ is built from options_.faults after options_ has been moved in, which relies on options_
// being declared before faults_.
PtyServer::PtyServer(Instrument& instrument, ServeOptions options)
    : instrument_(instrument), options_(std::move(options)), faults_(options_.faults)
{
}

// A value of -1 means the descriptor was never opened. open can fail part-way and leave master_
// open; it is closed here.
PtyServer::~PtyServer()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

// On any failure this returns false with a message in error. Descriptors opened so far stay in the
// members for the destructor to close.
bool PtyServer::open(std::string& error)
{
    // O_NOCTTY keeps the pseudo-terminal from becoming this process's controlling terminal.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    // This slave path is what main prints, and what the program under test opens as its serial
    // port.
    const char* name = ::ptsname(master_);
    if (!name) {
        error = "pseudo-terminal has no name";
        return false;
    }
    path_ = name;
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    // A failed open or a failed tcgetattr both report errno.
    if (slave_ < 0 || ::tcgetattr(slave_, &tio) != 0) {
        error = "cannot open " + path_ + ": " + std::strerror(errno);
        return false;
    }
    // A serial line: no echo, no line editing, no byte translation.
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0) {
        error = "cannot set raw mode on " + path_ + ": " + std::strerror(errno);
        return false;
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Paced bytes leave on time: no timer slack added to the waits.
    if (options_.pace)
        ::prctl(PR_SET_TIMERSLACK, 1UL);
    return true;
}

// savedWrites_ starts at -1, so this first saveRecord writes the file before any command arrives
// (unless no record path is set).
void PtyServer::serve(const volatile std::sig_atomic_t& stop, const volatile std::sig_atomic_t& switchedOff)
{
    saveRecord();
    lastInput_ = Clock::now();
    while (!stop) {
        // Pending bytes are handled before polling again. The swap empties pendingInput_, so bytes
        // that waitUntil reads while an answer is being paced land in a fresh buffer and are
        // handled on the next pass.
        if (!pendingInput_.empty()) {
            std::string bytes;
            bytes.swap(pendingInput_);
            handleInput(bytes, stop, switchedOff);
            continue;
        }
        pollfd p{master_, POLLIN, 0};
        const int ready = ::poll(&p, 1, kPollMs);
        if (ready > 0 && (p.revents & POLLIN)) {
            readInput();
        } else if (ready == 0 && instrument_.hasPartialInput()) {
            if (Clock::now() - lastInput_ > std::chrono::milliseconds(options_.quietDropMs))
                instrument_.dropPartialInput();
        } else if (ready > 0) {
            SleepMs(kPollMs); // hang-up or error without data: do not spin
        }
    }
    // Resetting the count forces the final saveRecord to write even when nothing changed since the
    // last save.
    savedWrites_ = -1;
    saveRecord();
    if (options_.count) {
        // Totals of bytes read and bytes written, taken from readInput and writeSome.
        std::printf("COUNT %llu %llu\n", bytesIn_, bytesOut_);
        std::fflush(stdout);
    }
}

void PtyServer::readInput()
{
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    // Nothing read, EAGAIN or hang-up: the timestamps stay as they were.
    if (n <= 0)
        return;
    const auto now = Clock::now();
    lastInput_ = now;
    bytesIn_ += static_cast<unsigned long long>(n);
    traceEvent("in", static_cast<std::size_t>(n));
    pendingInput_.append(buffer, static_cast<std::size_t>(n));
    // A pseudo-terminal hands the bytes over at once; on the line they come
    // one after the other, after those still on their way.
    inputDoneAt_ = std::max(now, inputDoneAt_) + wireTime(static_cast<std::size_t>(n));
}

// At 9600 baud one byte is 10 / 9600 s ≈ 1.04 ms; at 115200 baud it is about 87 µs.
Clock::duration PtyServer::wireTime(std::size_t bytes) const
{
    // Ten bit times per byte: start, eight data bits, stop.
    const double seconds = static_cast<double>(bytes) * 10.0 / static_cast<double>(instrument_.lineSpeed());
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Returns once due has passed or stop is set. An EINTR from a signal loops back, so the stop flag
// is re-checked.
void PtyServer::waitUntil(Clock::time_point due, const volatile std::sig_atomic_t& stop)
{
    // Bytes the program writes meanwhile are taken in now, so that their
    // time on the line counts from when they were written.
    while (!stop) {
        const auto left = due - Clock::now();
        if (left <= Clock::duration::zero())
            return;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        // The time left is split into seconds and nanoseconds for ppoll. For example, 1.5 ms left
        // becomes {0, 1500000}.
        const timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        pollfd p{master_, POLLIN, 0};
        const int ready = ::ppoll(&p, 1, &timeout, nullptr);
        if (ready > 0 && (p.revents & POLLIN))
            readInput();
        else if (ready > 0 || (ready < 0 && errno != EINTR))
            std::this_thread::sleep_until(due); // hang-up or error without data: do not spin
    }
}

// While the instrument is off, or a serial-port instrument sees the wrong line speed, the new
// bytes are dropped together with any half-received command.
void PtyServer::handleInput(std::string_view bytes, const volatile std::sig_atomic_t& stop,
                            const volatile std::sig_atomic_t& switchedOff)
{
    if (switchedOff || (instrument_.onSerialPort() && !lineSpeedMatches())) {
        instrument_.dropPartialInput();
        return;
    }
    // One batch of bytes can complete several commands, and each one is answered in turn before
    // the next is shaped.
    for (const Answer& a : instrument_.receive(bytes)) {
        if (a.refused)
            std::fprintf(stderr, "vamok-sim: refused %s\n", HexEncode(a.command).c_str());
        if (faults_.diesAtNextCommand())
            std::raise(SIGKILL); // no clean-up: the pseudo-terminal vanishes under the program
        // An empty shaped result is never written; answer returns without delay.
        answer(faults_.shape(a), stop);
    }
    // Checked after every batch, so the record follows each write into the instrument.
    saveRecord();
}

// If the settings cannot be read, the input is accepted. The warning appears once per stretch of
// mismatch: the flag clears on a match, so a later mismatch is reported again.
bool PtyServer::lineSpeedMatches()
{
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0)
        return true;
    const speed_t speed = ::cfgetispeed(&tio);
    // Compares the input speed the program set on its end of the terminal with the code for the
    // instrument's speed.
    const bool matches = speed == SpeedCode(instrument_.lineSpeed());
    if (!matches && !speedMismatchReported_)
        std::fprintf(stderr, "vamok-sim: the line is not set to %ld baud; input ignored\n", instrument_.lineSpeed());
    speedMismatchReported_ = !matches;
    return matches;
}

void PtyServer::answer(const std::string& bytes, const volatile std::sig_atomic_t& stop)
{
    if (bytes.empty())
        return;
    // The delay blocks the whole loop, so no input is read while it runs, and it does not watch
    // stop.
    if (options_.delayMs > 0)
        SleepMs(options_.delayMs);
    send(bytes, stop);
}

// Without pacing, the whole answer goes out at once.
void PtyServer::send(const std::string& bytes, const volatile std::sig_atomic_t& stop)
{
    if (!options_.pace) {
        writeSome(bytes.data(), bytes.size(), stop);
        return;
    }
    // In slices of about half a millisecond, each handed over when its last
    // byte would have arrived, never earlier.
    const double bytesPerMs = static_cast<double>(instrument_.lineSpeed()) / 10.0 / 1000.0;
    // At 115200 baud this gives 11.52 bytes/ms × 0.5 = 5.76, truncated to 5-byte slices. At 9600
    // baud, 0.48 is raised to 1 byte per slice.
    const auto slice = static_cast<std::size_t>(std::max(1.0, bytesPerMs * 0.5));
    // The answer begins once the command has crossed the line (the answer
    // was worked out meanwhile, as the instrument does while bytes come in).
    const auto start = std::max(Clock::now(), inputDoneAt_);
    for (std::size_t sent = 0; sent < bytes.size() && !stop;) {
        const std::size_t n = std::min(slice, bytes.size() - sent);
        // Each slice is released when all bytes up to its end would have crossed. At 9600 baud
        // with 1-byte slices, byte k leaves at start + k × 1.04 ms.
        waitUntil(start + wireTime(sent + n), stop);
        // A write error or stop abandons the rest of the answer.
        if (!writeSome(bytes.data() + sent, n, stop))
            return;
        sent += n;
    }
}

// Partial writes advance through the data. On EAGAIN, EINTR or a zero return it waits up to 20 ms
// for room, then retries. Returns true only if every byte went out.
bool PtyServer::writeSome(const char* data, std::size_t size, const volatile std::sig_atomic_t& stop)
{
    while (size > 0 && !stop) {
        const ssize_t n = ::write(master_, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
            bytesOut_ += static_cast<unsigned long long>(n);
            traceEvent("out", static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd p{master_, POLLOUT, 0};
        ::poll(&p, 1, kPollMs);
    }
    return size == 0;
}

// Each line reads "TRACE <µs> in|out <bytes>".
void PtyServer::traceEvent(const char* direction, std::size_t bytes) const
{
    if (!options_.trace)
        return;
    // Monotonic microseconds, the clock the program's own timestamps use.
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
    std::fprintf(stderr, "TRACE %lld %s %zu\n", static_cast<long long>(now.count()), direction, bytes);
}

// Does nothing without a record path, or when the write count is unchanged. QSaveFile writes to a
// temporary file and replaces the target on commit. On failure savedWrites_ is left alone, so the
// next call tries again.
void PtyServer::saveRecord()
{
    const int writes = instrument_.memory().log().writeCount;
    if (options_.recordPath.empty() || writes == savedWrites_)
        return;
    QSaveFile file(QString::fromStdString(options_.recordPath));
    if (!file.open(QIODevice::WriteOnly) || file.write(instrument_.memory().log().toJson()) < 0 || !file.commit()) {
        std::fprintf(stderr, "vamok-sim: cannot write %s\n", options_.recordPath.c_str());
        return;
    }
    savedWrites_ = writes;
}

} // namespace vamok::sim
