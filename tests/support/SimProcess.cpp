/*
 * Starts the simulator binary with a dialect, a state file and extra arguments, reads the
 * pseudo-terminal path from its first output line, and holds that terminal open. The destructor
 * calls stop() before closing the held descriptor.
 */
#include "support/SimProcess.h"

#include <QStringList>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <stdexcept>

SimProcess::SimProcess(const std::string& dialect, const std::string& stateFile,
                       const std::vector<std::string>& extraArgs)
{
    QStringList args{"--dialect", QString::fromStdString(dialect), "--state",
                     QString::fromStdString(stateFile)};
    for (const auto& a : extraArgs)
        args << QString::fromStdString(a);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VAMOK_SIM_BINARY), args);
    if (!process_.waitForStarted(5000))
        throw std::runtime_error("vamok-sim did not start");
    // A read may deliver only part of a line, so this loops until a whole line is buffered,
    // allowing 5 s for each wait.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(5000))
            throw std::runtime_error("vamok-sim printed no PTY line");
    }
    const QString line = QString::fromLocal8Bit(process_.readLine()).trimmed();
    if (!line.startsWith("PTY "))
        throw std::runtime_error("unexpected first line from vamok-sim: " + line.toStdString());
    // mid(4) drops the "PTY " prefix, so "PTY /dev/pts/7" gives "/dev/pts/7".
    pty_ = line.mid(4).toStdString();
    // If open fails it returns -1, which the destructor skips.
    hold_ = ::open(pty_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
}

SimProcess::~SimProcess()
{
    stop();
    if (hold_ >= 0)
        ::close(hold_);
}

void SimProcess::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // SIGTERM gets 5 s to end the process; after that comes SIGKILL and a further 2 s wait.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

void SimProcess::pressPowerButton()
{
    if (process_.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(process_.processId()), SIGUSR1);
}
