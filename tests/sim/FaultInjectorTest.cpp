/*
 * Tests the simulator's fault injector, which takes each answer the simulator would give and
 * returns the bytes actually sent: nothing for an ignored or silenced command, a damaged answer,
 * or the answer with garbage in front of it. One injector keeps counters across calls to shape, so
 * the order of calls within a test decides which answer gets which fault. FramedAnswer wraps a
 * payload as a framed answer; plain answers are damaged in their start text instead of their
 * checksum.
 */
#include "SimTestHelpers.h"
#include "sim/FaultInjector.h"

#include <gtest/gtest.h>

using namespace vamok::sim;
using vamok::sim::test::Framed;

namespace {
Answer FramedAnswer(const std::string& payload)
{
    return {"X", Framed(payload), true};
}
} // namespace

TEST(SimFaults, IgnoreEveryNthCommand)
{
    // The aggregate sets only ignoring every third command, with no corruption and no garbage, so
    // commands 3 and 6 get no answer.
    FaultInjector faults({3, 0, false});
    std::string pattern;
    for (int i = 0; i < 7; ++i)
        pattern += faults.shape(FramedAnswer("SER")).empty() ? '-' : 'A';
    EXPECT_EQ(pattern, "AA-AA-A");
}

TEST(SimFaults, SilentAfterNCommandsForGood)
{
    FaultOptions options;
    options.silentAfter = 3;
    options.ignoreEvery = 2;
    FaultInjector faults(options);
    std::string pattern;
    for (int i = 0; i < 7; ++i)
        pattern += faults.shape(FramedAnswer("SER")).empty() ? '-' : 'A';
    // Commands 1 and 3 are answered and 2 is ignored; from command 4 on the instrument stays
    // silent.
    EXPECT_EQ(pattern, "A-A----");
}

TEST(SimFaults, DiesWhenTheCommandAfterTheNthArrives)
{
    FaultOptions options;
    options.dieAfter = 2;
    // Commands 1 and 2 count toward dieAfter = 2 whether answered or not, so the loop stops after
    // two calls with the pattern "A-".
    options.ignoreEvery = 2; // an unanswered command counts all the same
    FaultInjector faults(options);
    std::string pattern;
    for (int i = 0; i < 3 && !faults.diesAtNextCommand(); ++i)
        pattern += faults.shape(FramedAnswer("SER")).empty() ? '-' : 'A';
    EXPECT_EQ(pattern, "A-");
    EXPECT_TRUE(faults.diesAtNextCommand());
    // An injector with default options never dies.
    EXPECT_FALSE(FaultInjector({}).diesAtNextCommand());
}

TEST(SimFaults, CorruptFramedChecksumStaysUpperCaseButWrong)
{
    FaultInjector faults({0, 2, false});
    EXPECT_EQ(faults.shape(FramedAnswer("MES")), Framed("MES"));
    const std::string damaged = faults.shape(FramedAnswer("MES"));
    // The damaged checksum is one above the byte sum of MES: 0x4D + 0x45 + 0x53 = 0xE5, sent as
    // E6.
    EXPECT_EQ(damaged, "\x02" "MES" "E6" "\x03");
    const std::string wraps = [&] {
        // The third answer is intact again, so the fourth is the next one damaged.
        faults.shape(FramedAnswer("MES"));
        // Payload sum 0xFF: the damaged checksum wraps round to 00.
        return faults.shape(FramedAnswer("\xFF"));
    }();
    EXPECT_EQ(wraps, "\x02\xFF" "00" "\x03");
}

TEST(SimFaults, CorruptAltarimBreaksTheStartText)
{
    FaultInjector faults({0, 1, false});
    // A plain answer has no checksum, so corrupting it lowercases its first letter.
    EXPECT_EQ(faults.shape({"VeSr", "VAMOK altarim", false}), "vAMOK altarim");
}

TEST(SimFaults, SilentAnswersCountAsCommandsButNotAsAnswers)
{
    FaultInjector faults({0, 2, false});
    // The empty answer uses up a command but not a turn in the corruption count, so the next
    // framed answer is intact and the one after it is damaged.
    EXPECT_EQ(faults.shape({"xx", "", false}), "");
    EXPECT_EQ(faults.shape(FramedAnswer("SER")), Framed("SER"));
    EXPECT_NE(faults.shape(FramedAnswer("SER")), Framed("SER"));
}

TEST(SimFaults, GarbageComesBeforeTheAnswerAndHoldsNoProtocolBytes)
{
    FaultInjector faults({0, 0, true});
    for (int i = 0; i < 10; ++i) {
        const std::string bytes = faults.shape(FramedAnswer("SER"));
        const std::size_t stx = bytes.find('\x02');
        ASSERT_NE(stx, std::string::npos);
        // Between 3 and 7 garbage bytes are sent before the intact frame.
        EXPECT_GE(stx, 3u);
        EXPECT_LE(stx, 7u);
        EXPECT_EQ(bytes.substr(stx), Framed("SER"));
        for (unsigned char c : bytes.substr(0, stx)) {
            // The garbage holds none of these protocol bytes and no uppercase letters.
            EXPECT_FALSE(c == 0x02 || c == 0x03 || c == 0x06 || c == 0x15) << int(c);
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << int(c);
        }
    }
}
