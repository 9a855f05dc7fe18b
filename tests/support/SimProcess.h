#pragma once
#include <QProcess>
#include <string>
#include <vector>

// Runs the simulated instrument program on a pseudo-terminal for one test.
// The constructor waits for its "PTY <path>" line; the destructor ends it
// (SIGTERM), so a --record file is complete once stop() has returned.
// The terminal's number stays taken for the object's life even when the
// simulator dies: a program that keeps reopening the path never reaches
// another test's terminal under the same name.
class SimProcess {
public:
    SimProcess(const std::string& dialect, const std::string& stateFile,
               const std::vector<std::string>& extraArgs = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& ptyPath() const { return pty_; }
    void stop();
    // The instrument's power button (SIGUSR1): off, then on again.
    void pressPowerButton();

private:
    QProcess process_;
    std::string pty_;
    int hold_ = -1; // the terminal's instrument side, held open
};
