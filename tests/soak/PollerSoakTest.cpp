// The live display left running against the simulated instrument while the
// instrument goes away and comes back, in turn switched off (the cable stays)
// and unplugged (the port's device vanishes and a new one appears under the
// same name). Each time the instrument must be found again and the display
// must show its values; memory and descriptors must not grow.
//
// VAMOK_SOAK_SECONDS sets the length (the suite runs a few minutes; an hour
// by hand), VAMOK_SOAK_CYCLE_SECONDS the time from one absence to the next.
#include "core/AppState.h"
#include "core/Cp1252.h"
#include "core/MemorySettingsStore.h"
#include "device/TAPSend.h"
#include "live/NewOnlineWindow.h"
#include "live/OnlineWindow.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"
#include "types/TypeLibrary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vamok;

namespace {

int SecondsFromEnvironment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    char* end = nullptr;
    const long value = text ? std::strtol(text, &end, 10) : 0;
    return text && *text && *end == '\0' && value > 0 && value < 24 * 3600 ? static_cast<int>(value) : fallback;
}

long ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

long OpenDescriptors()
{
    return static_cast<long>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

struct Sample {
    long rssKiB;
    long fds;
};

Sample Measure() { return {ResidentKiB(), OpenDescriptors()}; }

std::string AltarimState(double temperature)
{
    return R"({"model": "VAMOK altarim", "firmware": "2.10", "serial": 1234, "series": 56, "flags": 1,
               "live": {"Temp": )" +
           std::to_string(temperature) + R"(, "Feu": 46.8, "Bel": 512}})";
}

// The value the online window shows for a temperature, as "   22,4".
std::string ShownTemperature(double temperature)
{
    char text[16];
    std::snprintf(text, sizeof text, "%7.1f", temperature);
    std::string shown = text;
    for (char& c : shown)
        c = c == '.' ? ',' : c;
    return shown;
}

class PollerSoak : public ::testing::Test {
protected:
    void SetUp() override
    {
        App() = AppState{};
        App().DecimalSep = ',';
        SetSettingsStore(std::make_unique<MemorySettingsStore>());
        ResetPCTypes();
        DeviceAnswering = false;
    }
    void TearDown() override
    {
        DeviceAnswering = false;
        ResetPCTypes();
    }

    // The port's name goes with the adapter, before its terminal is freed
    // for other programs to be given.
    void unplugIt()
    {
        std::filesystem::remove(port);
        sim.reset();
    }

    // A new instrument on a new terminal, reached under the same port name,
    // as an adapter plugged in again.
    void plugIn(double temperature)
    {
        dir.write("state.json", AltarimState(temperature));
        sim = std::make_unique<SimProcess>("altarim", dir.file("state.json"));
        std::filesystem::create_symlink(sim->ptyPath(), port);
    }

    TempDir dir;
    std::string port = dir.file("ttyVAMOK");
    std::unique_ptr<SimProcess> sim;
};

TEST_F(PollerSoak, TheInstrumentIsFoundAgainEveryTimeAndNothingGrows)
{
    const int seconds = SecondsFromEnvironment("VAMOK_SOAK_SECONDS", 180);
    const int cycleMs = 1000 * SecondsFromEnvironment("VAMOK_SOAK_CYCLE_SECONDS", 30);
    double temperature = 21.0;
    plugIn(temperature);
    App().ComPortPath = port;
    App().ComPortNumber = 4;
    TAPSend link;
    link.SelectComPort(4);
    TOnline online(link);
    TNewOnline large;
    link.OnDeviceAnswering = [&] { online.Poller().ShortenInterval(); };
    long records = 0;
    online.setLinks({{}, {}, {},
                     [&](const TVamokAPDatenStrg& r) {
                         ++records;
                         large.LiveValues(r);
                     },
                     {}, {}, {}});
    online.show();
    large.show();
    online.StartPolling();

    auto shown = [&] { return ToCp1252(online.table2->item(1, 0)->text()); };
    const QString present = QString::fromUtf8("\u263A");
    const QString lost = QString::fromUtf8("\u2639");
    auto waitFor = [](const std::function<bool()>& condition, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < ms)
            QTest::qWait(50);
        return condition();
    };

    QElapsedTimer run;
    run.start();
    std::vector<Sample> samples;
    int absences = 0;
    while (run.elapsed() < 1000LL * seconds || absences < 3) {
        // Present: found, and the display shows this instrument's value.
        const long before = records;
        ASSERT_TRUE(waitFor([&] { return online.OnlineMode->text() == present &&
                                         shown() == ShownTemperature(temperature) && records > before; },
                            20000))
            << "not found again after absence " << absences << ": shows \"" << shown() << "\"";
        QTest::qWait(cycleMs / 2);
        samples.push_back(Measure());

        // Gone: switched off every other time, unplugged the others.
        const bool unplug = absences % 2 == 1;
        if (unplug)
            unplugIt();
        else
            sim->pressPowerButton();
        ASSERT_TRUE(waitFor([&] { return online.OnlineMode->text() == lost; }, 20000))
            << "absence " << absences << " not noticed";
        EXPECT_NE(shown(), ShownTemperature(temperature)) << "a stale value stays on the display";
        QTest::qWait(cycleMs / 2);
        if (unplug) {
            temperature += 0.5;
            plugIn(temperature);
        } else {
            sim->pressPowerButton();
        }
        ++absences;
    }
    online.StopPolling();

    // The first sample is taken before everything has been used once.
    ASSERT_GE(samples.size(), 3u);
    const Sample& start = samples[1];
    const Sample& end = samples.back();
    std::printf("soak: %d s, %d absences, %ld live records; RSS %ld -> %ld KiB, descriptors %ld -> %ld\n",
                static_cast<int>(run.elapsed() / 1000), absences, records, start.rssKiB, end.rssKiB, start.fds,
                end.fds);
    RecordProperty("rss_start_kib", std::to_string(start.rssKiB));
    RecordProperty("rss_end_kib", std::to_string(end.rssKiB));
    RecordProperty("fds_start", std::to_string(start.fds));
    RecordProperty("fds_end", std::to_string(end.fds));
    EXPECT_EQ(end.fds, start.fds);
#ifndef __SANITIZE_ADDRESS__
    // The address sanitizer keeps freed memory in quarantine; its RSS tells nothing.
    EXPECT_LT(end.rssKiB - start.rssKiB, 1024) << "the resident memory grew";
#endif
}

} // namespace
