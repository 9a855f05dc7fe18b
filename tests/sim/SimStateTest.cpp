/*
 * Tests the simulator's state loading and option parsing: the shipped demo state, every JSON
 * section with its defaults and padding, refusal of bad content with an error text, the zone-free
 * time conversion, the command line, and the reading table's lookups both ways. ParseState and
 * ParseOptions return an empty result on failure and fill the error string.
 */
#include "sim/Instrument.h"
#include "sim/SimOptions.h"
#include "sim/SimState.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vamok::sim;

namespace {
std::string DemoStatePath()
{
    // VAMOK_TEST_DATA is a build-time path; the demo state lies two levels above it, under sim.
    return std::string(VAMOK_TEST_DATA) + "/../../sim/demo-state.json";
}
} // namespace

TEST(SimState, DemoStateIsAPlausibleInstrument)
{
    std::string error;
    const auto state = LoadState(DemoStatePath(), error);
    ASSERT_TRUE(state) << error;
    EXPECT_GT(state->serial, 0);
    EXPECT_FALSE(state->firmware.empty());
    int stored = 0;
    for (const auto& wp : state->workplaces)
        stored += !wp.values.empty() && !wp.name.empty() ? 1 : 0;
    EXPECT_GE(stored, 10);
    int types = 0;
    for (const auto& t : state->types)
        types += t ? 1 : 0;
    EXPECT_GE(types, 2);
    EXPECT_TRUE(state->live.count("Temp"));
}

TEST(SimState, ParsesAllSections)
{
    const QByteArray json = R"({
        "firmware": "2.0.6", "serial": 4321, "series": 7, "flags": 3,
        "live": {"Temp": -1.5, "CO2": null},
        "workplaces": [{"number": 99, "name": "Gro\u00dfraum", "type": "AB", "profile": 4,
                        "time": "2000-01-01T00:01:00", "values": {"Wind": 0.12, "GT": null}}],
        "types": [{"slot": 9, "name": "XY"}],
        "profiles": [{"number": 3, "name": "Klima", "mask": "0x1F"}],
        "clock": 10
    })";
    std::string error;
    const auto s = ParseState(json, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->serial, 4321);
    EXPECT_EQ(s->flags, 3);
    EXPECT_DOUBLE_EQ(s->live.at("Temp"), -1.5);
    // A reading given as null is left out of live instead of being stored.
    EXPECT_EQ(s->live.count("CO2"), 0u);
    // Workplace numbers start at 1, so number 99 is stored at index 98.
    const Workplace& wp = s->workplaces[98];
    EXPECT_EQ(wp.number, 99);
    // The JSON escape is stored as one Windows-1252 byte, not as UTF-8.
    EXPECT_EQ(wp.name, "Gro\xDFraum");
    // Type names are padded with spaces to four characters.
    EXPECT_EQ(wp.type, "AB  ");
    EXPECT_EQ(wp.profile, 4);
    // Time is seconds since 2000-01-01T00:00:00, so one minute later gives 60.
    EXPECT_EQ(wp.time, 60);
    // The GT value is null and dropped, leaving only Wind.
    EXPECT_EQ(wp.values.size(), 1u);
    EXPECT_EQ(s->types[8]->name, "XY  ");
    // Slot 9 is stored at index 8, and its rows are filled even though the JSON gave none.
    EXPECT_DOUBLE_EQ(s->types[8]->rows[17][4], 441.15);
    // The mask is read from a hexadecimal string.
    EXPECT_EQ(s->profiles[2].mask, 0x1Fu);
    EXPECT_EQ(s->profiles[2].name, "Klima");
    // Profiles and workplaces not given in the JSON still exist with default values: profile 1 is
    // named Standard, and workplace 1 has type NONE.
    EXPECT_EQ(s->profiles[0].name, "Standard");
    EXPECT_EQ(s->clock, 10);
    EXPECT_EQ(s->workplaces[0].number, 1);
    EXPECT_EQ(s->workplaces[0].type, "NONE");
}

TEST(SimState, RefusesBadContent)
{
    // Each entry breaks one rule: a top-level array, serials out of range or not whole, unknown or
    // non-numeric live readings, workplace numbers out of range or missing, unknown value keys,
    // bad or pre-2000 times, a slot out of range, a short row and a mask that is not hexadecimal.
    const char* bad[] = {
        "[1, 2]",
        "{\"serial\": 70000}",
        "{\"serial\": 1.5}",
        "{\"live\": {\"Tmp\": 1}}",
        "{\"live\": {\"Temp\": \"warm\"}}",
        "{\"workplaces\": [{\"number\": 100}]}",
        "{\"workplaces\": [{\"name\": \"no number\"}]}",
        "{\"workplaces\": [{\"number\": 1, \"values\": {\"Speed\": 3}}]}",
        "{\"workplaces\": [{\"number\": 1, \"time\": \"yesterday\"}]}",
        "{\"workplaces\": [{\"number\": 1, \"time\": \"1999-12-31T23:59:59\"}]}",
        "{\"types\": [{\"slot\": 10}]}",
        "{\"types\": [{\"slot\": 1, \"rows\": [[1, 2, 3]]}]}",
        "{\"profiles\": [{\"number\": 2, \"mask\": \"xyz\"}]}",
    };
    for (const char* json : bad) {
        std::string error;
        EXPECT_FALSE(ParseState(json, error)) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
}

TEST(SimState, InstrumentTimeHasNoZone)
{
    EXPECT_EQ(SecondsSince2000("2000-01-01T00:00:10"), 10);
    // No zone offset is applied: 24 years with 6 leap days make 8766 days × 86400 s = 757382400 =
    // 0x2D24BD00.
    EXPECT_EQ(SecondsSince2000("2024-01-01T00:00:00"), 0x2D24BD00);
    EXPECT_EQ(TimeText(0x2D24BD00), "2024-01-01T00:00:00");
}

TEST(SimOptions, CommandLine)
{
    std::string error;
    const auto o = ParseOptions({"--dialect", "ventiq", "--state", "s.json", "--record", "r.json", "--ignore-every",
                                 "3", "--corrupt-every", "4", "--garbage", "--delay", "25", "--pace", "--silent-after", "31",
                                 "--die-after", "40", "--count", "--trace"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dialect, Dialect::Ventiq);
    EXPECT_EQ(o->statePath, "s.json");
    EXPECT_EQ(o->serve.recordPath, "r.json");
    EXPECT_EQ(o->serve.faults.ignoreEvery, 3);
    EXPECT_EQ(o->serve.faults.corruptEvery, 4);
    EXPECT_EQ(o->serve.faults.silentAfter, 31);
    EXPECT_EQ(o->serve.faults.dieAfter, 40);
    EXPECT_TRUE(o->serve.faults.garbage);
    EXPECT_EQ(o->serve.delayMs, 25);
    EXPECT_TRUE(o->serve.pace);
    EXPECT_TRUE(o->serve.count);
    EXPECT_TRUE(o->serve.trace);

    // Each entry fails for one reason: no dialect, no state, an unknown dialect, a negative delay,
    // a non-numeric count, an unknown option, or --state given without a value.
    const std::vector<std::string> bad[] = {
        {"--state", "s.json"},
        {"--dialect", "altarim"},
        {"--dialect", "vamok", "--state", "s"},
        {"--dialect", "rix", "--state", "s", "--delay", "-5"},
        {"--dialect", "rix", "--state", "s", "--ignore-every", "x"},
        {"--dialect", "rix", "--state", "s", "--bogus", "1"},
        {"--dialect", "rix", "--state"},
    };
    for (const auto& args : bad)
        EXPECT_FALSE(ParseOptions(args, error)) << args.size();
}

TEST(SimState, EveryReadingHasAStateKey)
{
    // Loops up to Reading::Emiss and checks that InfoOf and ReadingByKey round-trip for each
    // reading up to it.
    for (int r = 0; r <= static_cast<int>(Reading::Emiss); ++r) {
        const auto& info = InfoOf(static_cast<Reading>(r));
        EXPECT_EQ(static_cast<int>(info.reading), r);
        EXPECT_EQ(ReadingByKey(info.key), info.reading);
    }
}
