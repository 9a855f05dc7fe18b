// Exchanges over a real pseudo-terminal, with the test playing the
// instrument: what the command layer writes is what the instrument reads.
#include "device/Frame.h"
#include "device/ProtocolMonitor.h"
#include "device/SerialLink.h"
#include "device/TAPSend.h"

#include "core/AppState.h"
#include "core/MemorySettingsStore.h"
#include "core/SettingsStore.h"
#include "core/TextHelpers.h"

#include "FakeHid.h"
#include "PtyPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace vamok;
using vamok::test::PtyPeer;

namespace {

// The identification reply: the name padded with spaces to 46 bytes, then "SER" and four raw
// bytes, which gives 53 bytes, the length the identification commands below pass to SendCommand.
// The explicit length of 4 makes all four raw bytes count.
const std::string kIdent = [] {
    std::string s = "VAMOK altarim  - Ver 2.10";
    s.resize(46, ' ');
    return s + "SER" + std::string("\x04\xD2\x38\x01", 4);
}();

class SerialExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets the global app state and the settings store, so that QuadrovanMode or ComPortPath
        // set by one test does not carry into the next.
        App() = AppState{};
        SetSettingsStore(std::make_unique<MemorySettingsStore>());
        // With DeviceAnswering true, SendCommand waits for a reply. TearDown clears the flag
        // again, because it is global.
        DeviceAnswering = true;
        // Every test starts with the layer already on the pty's slave side.
        layer.SelectComPortPath(peer.slavePath());
    }
    void TearDown() override { DeviceAnswering = false; }

    // Answers each complete command (ending in its last byte) once.
    void Answer(const std::string& command, const std::string& reply, int delayMs = 0)
    {
        // p.received collects every byte read so far. Until the whole command is there, nothing
        // happens. Once it is, everything up to and including it is erased, so each copy of the
        // command is answered once and any bytes after it stay for the next match.
        peer.onReceive = [command, reply, delayMs](PtyPeer& p, const std::string&) {
            const auto at = p.received.find(command);
            if (at == std::string::npos)
                return;
            p.received.erase(0, at + command.size());
            if (delayMs > 0)
                p.sendAfter(delayMs, reply);
            else
                p.send(reply);
        };
    }

    // The fake HID backend gets no bridges, so the exchanges here go through the serial port.
    std::vector<std::shared_ptr<test::FakeBridge>> noBridges;
    PtyPeer peer;
    // Members are built in declaration order, so the pty exists before the layer and outlives it.
    TAPSend layer{std::make_unique<test::FakeHidBackend>(&noBridges)};
};

TEST_F(SerialExchange, AltarimIdentificationAt9600Raw8N1)
{
    Answer("VeSr", kIdent);
    EXPECT_EQ(layer.SendCommand("VeSr", "VAMOK", 1000, 53, ""), kIdent);
    // The port settings are read back from the pty after the exchange, so they show what the layer
    // configured.
    const termios t = peer.settings();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(t.c_cflag & PARENB);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
}

TEST_F(SerialExchange, GarbageBeforeStartStringIsSkipped)
{
    // The leading bytes hold "VAM" and "VAMO", partial copies of the start string. The reply must
    // begin at the first whole "VAMOK", and only 53 bytes are kept, which drops "trailing".
    Answer("VeSr", std::string("\x01zzVAMVAMO", 10) + kIdent + "trailing");
    EXPECT_EQ(layer.SendCommand("VeSr", "VAMOK", 1000, 53, ""), kIdent);
}

TEST_F(SerialExchange, LiveValuesEndAfterEndString)
{
    Answer("MmCkSr", "xxMESS\x01\x02SER\x04\xD2 more");
    // With a length of 0 and the end string "SER", the reply ends right after "SER". The "xx"
    // before "MESS" and the bytes after "SER" are dropped.
    EXPECT_EQ(layer.SendCommand("MmCkSr", "MESS", 500, 0, "SER"), "MESS\x01\x02SER");
}

TEST_F(SerialExchange, NoAnswerReturnsEmptyAfterTheTimeout)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(layer.SendCommand("VeSr", "VAMOK", 300, 53, ""), "");
    const qint64 elapsed = clock.elapsed();
    // The 290 ms floor allows for timer granularity on the 300 ms timeout. The 1000 ms ceiling
    // shows there is no extra waiting.
    EXPECT_GE(elapsed, 290);
    EXPECT_LT(elapsed, 1000);
    // The command went out exactly once, without a repeat.
    EXPECT_EQ(peer.received, "VeSr");
}

TEST_F(SerialExchange, LateReplyIsTakenByTheNextCommand)
{
    // The instrument answers the first command only, 400 ms after it read it,
    // however late that was: the second command never gets its own answer.
    bool answered = false;
    peer.onReceive = [&answered](PtyPeer& p, const std::string&) {
        if (!answered && p.received.find("MmCkSr") != std::string::npos) {
            answered = true;
            p.sendAfter(400, "MESS\x07SER");
        }
    };
    // The 100 ms timeout expires before the reply, which arrives 400 ms later. The reply then
    // stays in the input and is returned by the next call.
    EXPECT_EQ(layer.SendCommand("MmCkSr", "MESS", 100, 0, "SER"), "");
    EXPECT_EQ(layer.SendCommand("MmCkSr", "MESS", 1000, 0, "SER"), "MESS\x07SER");
}

TEST_F(SerialExchange, NotAnsweringSendsWithoutWaitingUntilAnIdentificationArrives)
{
    DeviceAnswering = false;
    int hookCalls = 0;
    layer.OnDeviceAnswering = [&] { ++hookCalls; };
    Answer("VeSr", kIdent, 50);
    QElapsedTimer clock;
    clock.start();
    // While the device is not answering, SendCommand returns "" at once, well before the reply
    // that comes 50 ms later.
    EXPECT_EQ(layer.SendCommand("VeSr", "VAMOK", 1000, 53, ""), "");
    EXPECT_LT(clock.elapsed(), 50);
    // The command went out all the same: its answer arrives later.
    for (int i = 0; i < 2000 && !DeviceAnswering; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_TRUE(DeviceAnswering);
    EXPECT_EQ(hookCalls, 1);
    Answer("VeSr", kIdent);
    EXPECT_EQ(layer.SendCommand("VeSr", "VAMOK", 1000, 53, ""), kIdent);
    // A second identification does not call the hook again.
    EXPECT_EQ(hookCalls, 1);
}

TEST_F(SerialExchange, QuadrovanFrameAt115200IgnoresOtherFrames)
{
    App().QuadrovanMode = true;
    const std::string request = BuildFrame("SNR");
    // The VER frame that comes first is skipped. Only the payload of the frame named "SNR" is
    // returned, without its frame bytes.
    Answer(request, BuildFrame("VER0102") + BuildFrame("SNR04D238"));
    EXPECT_EQ(layer.SendQuadrovanFrame("SNR", "SNR", 1000), "SNR04D238");
    const termios t = peer.settings();
    EXPECT_EQ(cfgetospeed(&t), B115200);
}

TEST_F(SerialExchange, QuadrovanBadChecksumGivesEmpty)
{
    App().QuadrovanMode = true;
    // This frame is built by hand instead of with BuildFrame. Its last two bytes before the end
    // mark fail the check, so the result is "".
    Answer(BuildFrame("SNR"), "\x02SNR04D23800\x03");
    EXPECT_EQ(layer.SendQuadrovanFrame("SNR", "SNR", 300), "");
}

TEST_F(SerialExchange, QuadrovanIdentificationThroughSendCommand)
{
    App().QuadrovanMode = true;
    // In Quadrovan mode, the identification command becomes an SNR request and a VER request. The
    // responder answers whichever of the two it finds, and the layer builds the VAMOK-style string
    // from both answers.
    peer.onReceive = [](PtyPeer& p, const std::string&) {
        for (const auto& [ask, answer] :
             {std::pair{BuildFrame("SNR"), BuildFrame("SNR04D238")},
              std::pair{BuildFrame("VER"), BuildFrame("VER0103")}}) {
            const auto at = p.received.find(ask);
            if (at != std::string::npos) {
                p.received.erase(0, at + ask.size());
                p.send(answer);
            }
        }
    };
    EXPECT_EQ(layer.SendCommand("VeSr", "VAMOK", 1000, 53, ""),
              "VAMOK*** Quadrovan ***Ver 1.3SER" + std::string("\x04\xD2\x38\x01", 4));
    EXPECT_EQ(App().LastVamok, "VamokQuadrovan");
    EXPECT_TRUE(App().FoundQuadrovan);
}

TEST_F(SerialExchange, SelectingTheOpenPortAgainSucceeds)
{
    // Selecting the path that is already open again must not throw, and the port must stay usable.
    EXPECT_NO_THROW(layer.SelectComPortPath(peer.slavePath()));
    EXPECT_TRUE(layer.IsPortOpen());
    Answer("VeSr", kIdent);
    EXPECT_EQ(layer.SendCommand("VeSr", "VAMOK", 1000, 53, ""), kIdent);
}

TEST_F(SerialExchange, MissingPortRaisesAndStaysClosed)
{
    // After a failed open the port stays closed, and SendCommand gives "" instead of throwing.
    EXPECT_THROW(layer.SelectComPortPath("/dev/does-not-exist-vamok"), PortOpenError);
    EXPECT_FALSE(layer.IsPortOpen());
    EXPECT_EQ(layer.SendCommand("VeSr", "VAMOK", 50, 53, ""), "");
}

TEST_F(SerialExchange, ComPortPathOverridesPortNumber)
{
    // ComPortPath wins over the number 17, which would otherwise map to /dev/ttyACM0. PortNumber
    // still reports 17.
    App().ComPortPath = peer.slavePath();
    layer.SelectComPort(17);
    EXPECT_EQ(layer.PortNumber(), 17);
    Answer("VeSr", kIdent);
    EXPECT_EQ(layer.SendCommand("VeSr", "VAMOK", 1000, 53, ""), kIdent);
}

TEST_F(SerialExchange, MonitorLogsCommandAndRenderedReply)
{
    layer.Monitor().SetEnabled(true);
    // The match is only on "Pt", so "\x01A" is left unmatched in p.received. With a length of 1
    // and no start string, the single \x06 byte is the whole reply, and the monitor shows it as
    // "<ACK>".
    Answer("Pt", "\x06");
    EXPECT_EQ(layer.SendCommand("Pt\x01" "A", "", 1000, 1, ""), "\x06");
    ASSERT_FALSE(layer.Monitor().SentLines().empty());
    EXPECT_EQ(layer.Monitor().SentLines().back(), "Pt\x01" "A");
    EXPECT_EQ(layer.Monitor().ReceivedLines().back(), "<ACK>");
    EXPECT_NE(layer.Monitor().TakeTerminalBytes().find("Pt\x01" "A"), std::string::npos);
}

TEST(ComPortDevicePath, NumbersMapToDevices)
{
    EXPECT_EQ(ComPortDevicePath(1), "/dev/ttyUSB0");
    EXPECT_EQ(ComPortDevicePath(16), "/dev/ttyUSB15");
    EXPECT_EQ(ComPortDevicePath(17), "/dev/ttyACM0");
    EXPECT_EQ(ComPortDevicePath(25), "/dev/ttyS0");
    EXPECT_EQ(ComPortDevicePath(64), "/dev/ttyS39");
    // 0 and 65 lie outside the ranges checked here and map to "".
    EXPECT_EQ(ComPortDevicePath(0), "");
    EXPECT_EQ(ComPortDevicePath(65), "");
}

TEST(IsIdentificationLike, RecognisesIdentificationReplies)
{
    // The uppercase "VAMOK" prefix counts as an identification, while the lowercase "vamok" does
    // not.
    EXPECT_TRUE(IsIdentificationLike("VAMOK altarim"));
    EXPECT_TRUE(IsIdentificationLike(BuildFrame("SNR04D238")));   // 13 bytes
    EXPECT_FALSE(IsIdentificationLike(BuildFrame("SNR04D23")));   // 12 bytes
    EXPECT_TRUE(IsIdentificationLike(BuildFrame("SER1234-56")));
    // A long MES frame is still rejected, so the decision does not rest on length alone.
    EXPECT_FALSE(IsIdentificationLike(BuildFrame("MES0102030405")));
    EXPECT_FALSE(IsIdentificationLike("vamok"));
}

} // namespace

namespace {

TEST_F(SerialExchange, NegativeTimeoutDoesNotWaitForever)
{
    QElapsedTimer clock;
    clock.start();
    // A negative timeout returns "" within 500 ms instead of blocking.
    EXPECT_EQ(layer.SendCommand("VeSr", "VAMOK", -5, 53, ""), "");
    EXPECT_LT(clock.elapsed(), 500);
}

} // namespace
