// The poller against the simulated instrument over a real pseudo-terminal.
#include "PollerFakes.h"

#include "core/AppState.h"
#include "core/MemorySettingsStore.h"
#include "device/Discovery.h"
#include "device/TAPSend.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

using namespace vamok;

namespace {

std::string AltarimState(int serial)
{
    return R"({"model": "VAMOK altarim", "firmware": "2.10", "serial": )" + std::to_string(serial) +
           R"(, "series": 56, "flags": 1, "live": {"Temp": 22.4, "Feu": 46.8, "Bel": 512}})";
}

// Sends through the command layer and records what the program sent, and
// whether one exchange ever ran inside another.
class RecordingChannel : public CommandChannel {
public:
    // The command layer is held by reference, so the fixture's TAPSend must outlive this channel.
    explicit RecordingChannel(TAPSend& link) : link_(link) {}
    std::string SendCommand(const std::string& command, const std::string& start, int timeoutMs, int size,
                            const std::string& end) override
    {
        log.push_back(command);
        // Depth goes up before the call and back down after it, so maxDepth above 1 means a second
        // SendCommand started while the event loop ran inside an earlier one.
        maxDepth = std::max(maxDepth, ++depth);
        std::string reply = link_.SendCommand(command, start, timeoutMs, size, end);
        --depth;
        return reply;
    }
    std::vector<std::string> log;
    int depth = 0;
    int maxDepth = 0;

private:
    TAPSend& link_;
};

class PollerSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // App() is process-wide state, so each test starts from a fresh AppState instead of
        // whatever the previous test left behind.
        App() = AppState{};
        // With a comma as decimal separator a live temperature of 22.4 is shown as "   22,4",
        // which the row checks below rely on.
        App().DecimalSep = ',';
        SetSettingsStore(std::make_unique<MemorySettingsStore>());
        // DeviceAnswering is a global flag; clearing it here and in TearDown keeps one test's
        // connection from leaking into the next.
        DeviceAnswering = false;
        // Whenever the link reports that the device answers, the poller shortens its interval; the
        // first test checks that it returns to kIdleIntervalMs once the instrument is present.
        link.OnDeviceAnswering = [this] { poller.ShortenInterval(); };
        // The poller runs on the ManualTimer, so nothing happens until a test calls timer.fire()
        // through Tick.
        poller.Start();
    }
    void TearDown() override { DeviceAnswering = false; }

    void Connect(const SimProcess& sim)
    {
        // Port number 1 is selected while ComPortPath points at the simulator's pseudo-terminal.
        App().ComPortPath = sim.ptyPath();
        link.SelectComPort(1);
    }
    // One tick, then the event loop runs for a moment (late replies arrive).
    void Tick(int waitMs = 30)
    {
        // The ASSERT only ends this helper, not the calling test, but the failure is still
        // recorded.
        ASSERT_TRUE(timer.fire());
        // qWait spins the Qt event loop for waitMs, so replies that arrive after the tick are
        // still delivered.
        QTest::qWait(waitMs);
    }
    void TickUntilPresent(int maxTicks, int waitMs = 30)
    {
        // Stops as soon as the poller reports the instrument, so maxTicks is an upper bound, not a
        // fixed count.
        for (int k = 0; k < maxTicks && !poller.Present(); ++k)
            Tick(waitMs);
    }

    TempDir dir;
    TAPSend link;
    // Members are built in declaration order, so link exists before channel takes a reference to
    // it, and channel, timer, hooks and known all exist before poller is built on them.
    RecordingChannel channel{link};
    ManualTimer timer;
    RecordingHooks hooks;
    KnownVamokList known;
    PresencePoller poller{channel, timer, hooks, known};
};

} // namespace

TEST_F(PollerSimTest, FindsLosesAndFindsTheInstrumentAgain)
{
    dir.write("a.json", AltarimState(1234));
    auto sim = std::make_unique<SimProcess>("altarim", dir.file("a.json"));
    Connect(*sim);
    TickUntilPresent(3);
    ASSERT_TRUE(poller.Present());
    // The panel shows the serial, the series and the flags, here 1234, 56 and 1 padded to eight
    // digits.
    EXPECT_EQ(hooks.panel, "S-No: 1234 / 56 - 00000001");
    EXPECT_EQ(App().DeviceVersion, "2.10");
    // Once the instrument is found, the shortened interval goes back to the idle one.
    EXPECT_EQ(timer.interval(), PresencePoller::kIdleIntervalMs);
    // The values poll happens on the tick after identification, so the rows are empty until this
    // extra tick.
    Tick();
    EXPECT_EQ(poller.View().Rows[0], "   22,4");
    EXPECT_EQ(poller.View().Rows[1], "   46,8");
    // Row 4 holds an integer reading, so it is padded on both sides instead of carrying a decimal
    // place.
    EXPECT_EQ(poller.View().Rows[4], "  512  ");
    EXPECT_EQ(poller.View().Face, PollerFace::Connected);
    // The first sighting of serial 1234 counts as one new instrument.
    EXPECT_EQ(hooks.newInstruments, 1);

    sim->stop(); // the cable is pulled (its terminal's number stays taken)
    for (int k = 0; k < 5 && poller.View().Face != PollerFace::Lost; ++k)
        Tick();
    EXPECT_EQ(poller.View().Face, PollerFace::Lost);
    // On loss the panel falls back to its placeholder text and the firmware version is cleared.
    EXPECT_EQ(hooks.panel, "VAMOK Seriennummer");
    EXPECT_EQ(App().DeviceVersion, "");

    // A fresh simulator on a new pseudo-terminal, still with serial 1234, stands for the same
    // instrument coming back.
    sim = std::make_unique<SimProcess>("altarim", dir.file("a.json"));
    Connect(*sim);
    TickUntilPresent(3);
    ASSERT_TRUE(poller.Present());
    EXPECT_EQ(poller.View().Face, PollerFace::Connected);
    EXPECT_EQ(hooks.newInstruments, 1); // the same instrument is not synchronised twice

    // Serial 777 is unknown to the poller, so it must be reported as a second new instrument.
    dir.write("b.json", AltarimState(777));
    sim = std::make_unique<SimProcess>("altarim", dir.file("b.json"));
    Connect(*sim);
    // Up to twelve ticks are allowed here, and the loop stops as soon as the second instrument is
    // reported.
    for (int k = 0; k < 12 && hooks.newInstruments < 2; ++k)
        Tick();
    EXPECT_EQ(hooks.newInstruments, 2);
    // The serial is zero-padded to four digits: 777 is shown as 0777.
    EXPECT_EQ(hooks.panel, "S-No: 0777 / 56 - 00000001");
}

// The port's name stays chosen while its device comes and goes, as a USB
// serial adapter's does: the poller finds the instrument behind it again
// without the port being chosen anew, also when it was missing at the choice.
TEST_F(PollerSimTest, AnAdapterPluggedInAgainIsUsedUnderTheSameName)
{
    dir.write("a.json", AltarimState(1234));
    // The port name is a symlink path in the temp dir, so it can vanish and reappear while
    // ComPortPath stays the same.
    const std::string port = dir.file("ttyUSB-adapter");
    App().ComPortPath = port;
    // The symlink does not exist yet, so opening fails; ComPortPath stays set all the same, and
    // the poller must use it later.
    EXPECT_THROW(link.SelectComPort(1), PortOpenError); // not plugged in yet
    for (int round = 0; round < 2; ++round) {
        auto sim = std::make_unique<SimProcess>("altarim", dir.file("a.json"));
        // Each round gives the same name to a new pseudo-terminal, as an adapter plugged in again
        // would get.
        std::filesystem::create_symlink(sim->ptyPath(), port);
        TickUntilPresent(4);
        ASSERT_TRUE(poller.Present()) << "round " << round;
        Tick();
        EXPECT_EQ(poller.View().Rows[0], "   22,4");

        // Unplugged: the name goes, then the open port's device.
        std::filesystem::remove(port);
        sim.reset();
        for (int k = 0; k < 5 && poller.View().Face != PollerFace::Lost; ++k)
            Tick();
        EXPECT_EQ(poller.View().Face, PollerFace::Lost) << "round " << round;
        // Long enough for the poller to stop waiting for answers.
        for (int k = 0; k < 12; ++k)
            Tick();
        // After the twelve idle ticks the global answer flag must have dropped, so a later round
        // starts from a port that does not answer.
        EXPECT_FALSE(DeviceAnswering);
    }
}

TEST_F(PollerSimTest, DialogueAskedForDuringAPollRunsAfterIt)
{
    dir.write("a.json", AltarimState(1234));
    // Each reply is delayed by 150 ms, long enough for the 50 ms single-shot below to fire while a
    // poll still waits.
    SimProcess sim("altarim", dir.file("a.json"), {"--delay", "150"});
    Connect(sim);
    // The 250 ms wait per tick covers the 150 ms reply delay.
    TickUntilPresent(4, 250);
    ASSERT_TRUE(poller.Present());
    const std::size_t before = channel.log.size();

    // The user starts a readout while the values poll waits for its reply.
    std::vector<std::string> replies;
    InstrumentDialogue::Start start = InstrumentDialogue::Start::Refused;
    // The single-shot runs from the event loop that spins while the values poll waits for its
    // reply, so the dialogue is asked for in the middle of an exchange.
    QTimer::singleShot(50, [&] {
        start = InstrumentDialogue::Run([&] {
            // Two commands with the raw bytes 1 and 2 in them, each expecting a reply that starts
            // with MEM and is 69 bytes long.
            for (char n = 1; n <= 2; ++n)
                replies.push_back(channel.SendCommand(std::string("Gr") + n + "Ck", "MEM", 1000, 69, ""));
        });
    });
    ASSERT_TRUE(timer.fire());
    // Deferred means the dialogue did not run at once but was queued until the poll ended.
    EXPECT_EQ(start, InstrumentDialogue::Start::Deferred);
    const std::vector<std::string> sent(channel.log.begin() + static_cast<long>(before), channel.log.end());
    // The poll's own command comes first and the two dialogue commands follow it, all within the
    // same fire() call.
    EXPECT_EQ(sent, (std::vector<std::string>{"MmCkSr", "Gr\x01" "Ck", "Gr\x02" "Ck"}));
    // A depth of 1 shows that the dialogue's exchanges never started inside the poll's exchange.
    EXPECT_EQ(channel.maxDepth, 1);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].substr(0, 3), "MEM");
    EXPECT_FALSE(InstrumentDialogue::Busy());
    // After the deferred dialogue the poller is still scheduled, so polling goes on.
    EXPECT_TRUE(timer.isActive());
}

TEST_F(PollerSimTest, SearchesFindTheSimulatorAmongOtherPorts)
{
    dir.write("a.json", AltarimState(1234));
    // Each case pairs a simulator dialect with the search that should recognise it.
    const struct {
        const char* dialect;
        SearchKind kind;
    } cases[] = {{"altarim", SearchKind::Vamok}, {"quadrovan", SearchKind::Quadrovan}};
    for (const auto& c : cases) {
        // The silent simulator is a port that opens but answers neither probe, so the search must
        // move past it.
        SimProcess silent("rix", dir.file("a.json")); // answers neither probe
        SimProcess sim(c.dialect, dir.file("a.json"));
        // The candidates are, in order, a port that cannot be opened, the silent port, the
        // instrument and one more entry that should never be reached.
        const std::vector<SerialCandidate> candidates{{"/nonexistent/tty", 0, "/nonexistent/tty"},
                                                      {silent.ptyPath(), 0, silent.ptyPath()},
                                                      {sim.ptyPath(), 0, sim.ptyPath()},
                                                      {"after", 0, "/nonexistent/after"}};
        std::vector<std::string> unopenable;
        std::vector<int> progress;
        const auto result = SearchInstrument(
            link, c.kind, candidates, [&](int k, const std::string&) { progress.push_back(k); },
            [&](const std::string& name) { unopenable.push_back(name); });
        ASSERT_TRUE(result.Found) << c.dialect;
        EXPECT_EQ(result.Found->DevicePath, sim.ptyPath());
        // Only the nonexistent path is reported as unopenable, and the entry after the instrument
        // is never tried.
        EXPECT_EQ(unopenable, (std::vector<std::string>{"/nonexistent/tty"}));
        // Progress is reported for indices 0 to 2 only, because the search stops at the first port
        // that answers.
        EXPECT_EQ(progress, (std::vector<int>{0, 1, 2}));
        EXPECT_FALSE(DeviceAnswering); // restored after each probe
        EXPECT_EQ(SearchMessage(c.kind, result, DefaultDiscoveryTexts()),
                  std::string(c.kind == SearchKind::Vamok ? "VAMOK" : "Quadrovan") + " gefunden an\r\n" +
                      sim.ptyPath());
    }
}

TEST_F(PollerSimTest, CheckReportsFreeAndUsedPorts)
{
    dir.write("a.json", AltarimState(1234));
    SimProcess sim("altarim", dir.file("a.json"));
    // COM7 points at a missing path and SIM at the simulator, so each list gets exactly one entry.
    const std::vector<SerialCandidate> candidates{{"COM7", 7, "/nonexistent/tty7"}, {"SIM", 0, sim.ptyPath()}};
    const PortCheck check = CheckPorts(link, candidates, {});
    EXPECT_EQ(check.Free, (std::vector<std::string>{"SIM"}));
    EXPECT_EQ(check.Used, (std::vector<UsedPort>{{"COM7", OpenRefusal::Missing}}));
    EXPECT_EQ(App().ComPortNumber, 7);
    // CheckPorts leaves a port open after it returns; this line checks that.
    EXPECT_TRUE(link.IsPortOpen()); // the last probed port stays selected
    const std::string message = PortCheckMessage(check, DefaultDiscoveryTexts(), DefaultAccessTexts());
    EXPECT_NE(message.find("Freie Schnittstellen:\r\nSIM\r\nBelegte Schnittstellen:\r\nCOM7\r\n\r\n"),
              std::string::npos)
        << message;

    // An empty check prints "Keine" under both headings instead of leaving them blank.
    const std::string none = PortCheckMessage({}, DefaultDiscoveryTexts(), DefaultAccessTexts());
    EXPECT_NE(none.find("Freie Schnittstellen:\r\nKeine\r\nBelegte Schnittstellen:\r\nKeine\r\n"), std::string::npos);
    // With no candidates the search finds nothing.
    EXPECT_FALSE(SearchInstrument(link, SearchKind::Vamok, {}, {}, {}).Found);
}

TEST_F(PollerSimTest, PortHeldByAnotherProgramCountsAsUsed)
{
    dir.write("a.json", AltarimState(1234));
    SimProcess sim("altarim", dir.file("a.json"));
    // Another QSerialPort opens the pseudo-terminal first, so the check sees it as held by another
    // program.
    QSerialPort other(QString::fromStdString(sim.ptyPath()));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    const std::vector<SerialCandidate> candidates{{"SIM", 0, sim.ptyPath()}};
    const PortCheck check = CheckPorts(link, candidates, {});
    // A held port is listed as used with the Busy reason, which the message shows as "(belegt)".
    EXPECT_EQ(check.Used, (std::vector<UsedPort>{{"SIM", OpenRefusal::Busy}}));
    EXPECT_NE(PortCheckMessage(check, DefaultDiscoveryTexts(), DefaultAccessTexts())
                  .find("Belegte Schnittstellen:\r\nSIM (belegt)\r\n"),
              std::string::npos);
    std::vector<std::string> unopenable;
    const auto result = SearchInstrument(link, SearchKind::Vamok, candidates, {},
                                         [&](const std::string& name) { unopenable.push_back(name); });
    EXPECT_FALSE(result.Found);
    // The search reports the held port as unopenable instead of probing it.
    EXPECT_EQ(unopenable, (std::vector<std::string>{"SIM"}));
}

TEST_F(PollerSimTest, PulledCableDuringAPollEndsTheTickWithinItsTimeout)
{
    dir.write("a.json", AltarimState(1234));
    // With a 200 ms reply delay, stopping the simulator 50 ms into the tick cuts the cable while
    // the values poll is still waiting.
    auto sim = std::make_unique<SimProcess>("altarim", dir.file("a.json"), std::vector<std::string>{"--delay", "200"});
    Connect(*sim);
    TickUntilPresent(4, 300);
    ASSERT_TRUE(poller.Present());
    QTimer::singleShot(50, [&] { sim->stop(); });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(timer.fire());
    // The values poll waits at most 500 ms; the rest is the simulator's end.
    EXPECT_LT(clock.elapsed(), 5000);
    // After the failed values poll the poller has gone back to identifying the instrument.
    EXPECT_EQ(poller.State(), PollState::Identify);
    for (int k = 0; k < 4; ++k)
        Tick();
    // A few more unanswered identify ticks turn the display to Lost.
    EXPECT_EQ(poller.View().Face, PollerFace::Lost);
}
