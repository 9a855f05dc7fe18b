// Every series transfer of vamok-cli against a simulated instrument that
// misbehaves as real lines do: commands lost, answers damaged, noise before
// answers, slow answers, and the instrument torn away in mid-dialogue.
//
// The oracle is the same command against a well-behaved instrument. A line
// fault the repeats can mend must give exactly the clean run's output, files
// and instrument writes. An instrument that dies must end the command with
// exit 5 and "incomplete: ...", with the PC's files as the clean run left
// them up to that point: rows read so far saved and the rest empty, the
// library holding only whole types, files that were to be sent untouched,
// a file that was to be replaced still as it was; and nothing reached the
// instrument that the clean run did not write.
#include "measure/SimWorkplaces.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"
#include "types/TypeSyncSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace vamok;

namespace {

// What a command may leave on the PC after the instrument died.
enum class KeptOnDeath {
    Untouched,     // every file as before
    RowsReadSoFar, // the rows read equal the clean run's, the others are empty
    WholeTypes,    // the library holds only types the clean run read whole
};

struct Operation {
    const char* name;
    const char* dialect;
    const char* firmware;
    QStringList args;   // after the link options; run in the case's folder
    int dieAfter;       // commands answered before the instrument dies: past the identification
    KeptOnDeath kept;
    // Every Nth command lost: each loss costs the command's timeout, 20 s for
    // a profile write.
    int dropEvery = 4;
};

enum class FaultKind { Drops, Damage, Noise, Slowness, Death };

struct Fault {
    const char* name;
    FaultKind kind;
};

struct Case {
    Operation op;
    Fault fault;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.op.name << " " << c.fault.name; }

const QStringList kRange{"--first", "2", "--last", "7"};

const Operation kOperations[] = {
    {"ReadAltarim", "altarim", "2.10", QStringList{"read", "--json", "--out", "read.VAM"} + kRange, 5,
     KeptOnDeath::RowsReadSoFar},
    {"ReadQuadrovan", "quadrovan", "1.2", QStringList{"read", "--json", "--out", "read.VAM"} + kRange, 6,
     KeptOnDeath::RowsReadSoFar},
    {"ReadRix", "rix", "3.0.0", QStringList{"read", "--json", "--out", "read.VAM"} + kRange, 5,
     KeptOnDeath::RowsReadSoFar},
    {"ReadVentiq", "ventiq", "1.0.3", QStringList{"read", "--json", "--out", "read.VAM"} + kRange, 5,
     KeptOnDeath::RowsReadSoFar},
    {"TypesPull", "rix", "3.0.0", {"types", "pull", "--json", "--library", "new.APT"}, 6, KeptOnDeath::WholeTypes},
    // The altarim writes a type and reads it back in one command.
    {"TypesPushAltarim", "altarim", "2.10", {"types", "push", "--library", "lib.APT", "LABO", "BUER", "VAM "}, 2,
     KeptOnDeath::Untouched},
    {"TypesPushRix", "rix", "3.0.0", {"types", "push", "--library", "lib.APT", "LABO", "BUER", "VAM "}, 5,
     KeptOnDeath::Untouched},
    {"NamesUpload", "rix", "3.0.0", {"names", "upload", "--library", "lib.APT", "data.VAM", "--first", "1", "--last", "4"},
     7, KeptOnDeath::Untouched},
    {"ProfilesPull", "rix", "3.0.0", {"profiles", "pull", "--json", "pulled.VPD"}, 6, KeptOnDeath::Untouched},
    {"ProfilesPush", "rix", "3.0.0", {"profiles", "push", "profiles.VPD"}, 4, KeptOnDeath::Untouched, 8},
};

const Fault kFaults[] = {
    {"DroppedCommands", FaultKind::Drops},  {"DamagedAnswers", FaultKind::Damage},
    {"NoiseBeforeAnswers", FaultKind::Noise}, {"SlowAnswers", FaultKind::Slowness},
    {"InstrumentDies", FaultKind::Death},
};

std::vector<std::string> SimArgs(const Case& c)
{
    switch (c.fault.kind) {
    case FaultKind::Drops:
        return {"--ignore-every", std::to_string(c.op.dropEvery)};
    case FaultKind::Damage:
        return {"--corrupt-every", "3"};
    case FaultKind::Noise:
        return {"--garbage"};
    case FaultKind::Slowness:
        return {"--delay", "40"};
    case FaultKind::Death:
        break;
    }
    return {"--die-after", std::to_string(c.op.dieAfter)};
}

// The files a command may read or write, kept apart from the simulator's.
const char* const kPcFiles[] = {"lib.APT", "new.APT", "data.VAM", "read.VAM", "profiles.VPD", "pulled.VPD"};

// A file's bytes, "" when there is none.
std::string ReadIfThere(const TempDir& folder, const std::string& name)
{
    return QFile::exists(QString::fromStdString(folder.file(name))) ? folder.read(name) : "";
}

struct Outcome {
    const TempDir* folder = nullptr; // where the command ran
    int exitCode = -1;
    std::string out, err;
    std::map<std::string, std::string> files; // what kPcFiles hold afterwards ("" for missing)
    QJsonObject written;                      // the record's names, types and profiles
};

// The instrument: workplaces with names, types and profiles, four type
// slots, two profiles of its own.
std::string StateJson(const std::string& firmware)
{
    QJsonObject state = QJsonDocument::fromJson(QByteArray::fromStdString(SimStateJson(firmware, VariedWorkplaces(8)))).object();
    const SlotTypes slots{{1, VariedType("VAM ", 0)}, {2, VariedType("B\xFCRO", 1)}, {3, VariedType("BUER", 2)},
                          {4, VariedType("LABO", 3)}};
    const QJsonObject types = QJsonDocument::fromJson(QByteArray::fromStdString(TypeStateJson(firmware, slots))).object();
    state.insert("types", types.value("types"));
    state.insert("profiles", QJsonArray{QJsonObject{{"number", 4}, {"name", "Klima"}, {"mask", "800000010000001F"}},
                                        QJsonObject{{"number", 7}, {"name", QString::fromUtf8("Büro")}, {"mask", "5"}}});
    return QJsonDocument(state).toJson().toStdString();
}

class CliFaults : public ::testing::TestWithParam<Case> {
protected:
    // vamok-cli in `folder`, with a home of its own (no user settings).
    Outcome Run(const TempDir& folder, const QStringList& args) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(home.path()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.file("config")));
        env.insert("XDG_DATA_HOME", QString::fromStdString(home.file("data")));
        env.insert("LC_ALL", "C.UTF-8");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QString::fromStdString(folder.path()));
        p.start(QStringLiteral(VAMOK_CLI_BINARY), args);
        Outcome o;
        o.folder = &folder;
        if (!p.waitForFinished(100000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "vamok-cli hangs: " << args.join(' ').toStdString();
            return o;
        }
        if (p.exitStatus() != QProcess::NormalExit)
            ADD_FAILURE() << "vamok-cli crashed: " << args.join(' ').toStdString();
        o.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        o.out = p.readAllStandardOutput().toStdString();
        o.err = p.readAllStandardError().toStdString();
        for (const char* name : kPcFiles)
            o.files[name] = ReadIfThere(folder, name);
        return o;
    }

    QStringList LinkArgs(const SimProcess& sim) const
    {
        return {"--link", GetParam().op.dialect, "--port", QString::fromStdString(sim.ptyPath())};
    }

    // The files the commands start from, made by a well-behaved rix: the
    // library and the data file with the instrument's types and workplaces,
    // the profile file with its profiles, and an older file to be replaced.
    void MakeStartingFiles()
    {
        source.write("state.json", StateJson("3.0.0"));
        SimProcess sim("rix", source.file("state.json"));
        const QStringList link{"--link", "rix", "--port", QString::fromStdString(sim.ptyPath())};
        for (const QStringList& args : {QStringList{"types", "pull", "--library", "lib.APT"},
                                        QStringList{"read", "--out", "data.VAM"},
                                        QStringList{"profiles", "pull", "profiles.VPD"}}) {
            const Outcome made = Run(source, args + link);
            ASSERT_EQ(made.exitCode, 0) << made.err;
        }
        source.write("pulled.VPD", "an older profile file\r\n");
        source.write("state.json", StateJson(GetParam().op.firmware));
    }

    // The command in a fresh folder holding the starting files, against an
    // instrument with these faults.
    Outcome RunAgainst(const std::vector<std::string>& simArgs)
    {
        auto& folder = folders.emplace_back(std::make_unique<TempDir>());
        for (const char* name : kPcFiles)
            if (const std::string bytes = ReadIfThere(source, name); !bytes.empty())
                folder->write(name, bytes);
        std::vector<std::string> args = simArgs;
        args.insert(args.end(), {"--record", folder->file("record.json")});
        Outcome o;
        {
            SimProcess sim(GetParam().op.dialect, source.file("state.json"), args);
            o = Run(*folder, GetParam().op.args + LinkArgs(sim));
        }
        const std::string recorded = ReadIfThere(*folder, "record.json");
        const QJsonObject record = QJsonDocument::fromJson(QByteArray::fromStdString(recorded)).object();
        for (const char* key : {"names", "types", "profiles"})
            o.written.insert(key, record.value(key));
        return o;
    }

    // `vamok-cli show FILE --json`, a row a line: the table as the file holds
    // it, without the readout's date.
    std::vector<QJsonObject> ShownRows(const TempDir& folder, const std::string& file) const
    {
        const Outcome shown = Run(folder, {"show", QString::fromStdString(file), "--json"});
        EXPECT_EQ(shown.exitCode, 0) << file << ": " << shown.err;
        std::vector<QJsonObject> rows;
        for (const QByteArray& line : QByteArray::fromStdString(shown.out).split('\n')) {
            QJsonObject row = QJsonDocument::fromJson(line).object();
            if (!row.contains("row"))
                continue; // the file's title line
            row.remove("row");
            rows.push_back(row);
        }
        return rows;
    }

    // A type as `types show` prints it from a library, or "" when absent.
    std::string ShownType(const TempDir& folder, const std::string& library, const QString& name) const
    {
        const Outcome shown = Run(folder, {"types", "show", name, "--library", QString::fromStdString(library)});
        return shown.exitCode == 0 ? shown.out : "";
    }

    TempDir home, source;
    std::vector<std::unique_ptr<TempDir>> folders;
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (const QByteArray& line : QByteArray::fromStdString(text).split('\n'))
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    return lines;
}

TEST_P(CliFaults, EndsWholeOrSaysHowFarAndKeepsThePcSide)
{
    MakeStartingFiles();
    if (HasFatalFailure())
        return;
    const Outcome clean = RunAgainst({});
    ASSERT_EQ(clean.exitCode, 0) << clean.err;
    const TempDir& cleanFolder = *clean.folder;
    const Outcome faulty = RunAgainst(SimArgs(GetParam()));
    const TempDir& faultyFolder = *faulty.folder;

    if (GetParam().fault.kind != FaultKind::Death) {
        // The repeats mend every fault of the line: the same result.
        EXPECT_EQ(faulty.exitCode, 0) << faulty.err;
        EXPECT_EQ(faulty.out, clean.out);
        for (const auto& [name, bytes] : clean.files) {
            if (name == std::string("read.VAM") && !bytes.empty())
                EXPECT_EQ(ShownRows(faultyFolder, name), ShownRows(cleanFolder, name));
            else
                EXPECT_TRUE(faulty.files.at(name) == bytes) << name << " differs from the clean run's";
        }
        EXPECT_EQ(faulty.written, clean.written);
        return;
    }

    EXPECT_EQ(faulty.exitCode, 5) << faulty.err;
    EXPECT_NE(faulty.err.find("incomplete: "), std::string::npos) << faulty.err;
    // What reached the instrument before it died is what the clean run wrote
    // there, and not all of it.
    qsizetype writtenBeforeDeath = 0, writtenClean = 0;
    for (const char* key : {"names", "types", "profiles"}) {
        const QJsonObject got = faulty.written.value(key).toObject();
        const QJsonObject want = clean.written.value(key).toObject();
        for (auto it = got.begin(); it != got.end(); ++it)
            EXPECT_EQ(it.value(), want.value(it.key())) << key << " " << it.key().toStdString();
        writtenBeforeDeath += got.size();
        writtenClean += want.size();
    }
    if (writtenClean > 0) {
        EXPECT_LT(writtenBeforeDeath, writtenClean) << "the instrument died after the last write";
    }

    const Operation& op = GetParam().op;
    switch (op.kept) {
    case KeptOnDeath::Untouched:
        for (const char* name : kPcFiles)
            EXPECT_TRUE(faulty.files.at(name) == ReadIfThere(source, name)) << name << " changed";
        break;
    case KeptOnDeath::RowsReadSoFar: {
        const std::vector<std::string> read = Lines(faulty.out), all = Lines(clean.out);
        ASSERT_GT(read.size(), 0u) << "the instrument died before the first workplace";
        ASSERT_LT(read.size(), all.size()) << "the instrument died after the last workplace";
        EXPECT_TRUE(std::equal(read.begin(), read.end(), all.begin()));
        const std::vector<QJsonObject> saved = ShownRows(faultyFolder, "read.VAM");
        const std::vector<QJsonObject> whole = ShownRows(cleanFolder, "read.VAM");
        ASSERT_EQ(saved.size(), 99u);
        ASSERT_EQ(whole.size(), 99u);
        const QJsonObject empty = whole[98]; // never read
        const std::size_t firstRow = 2, lastRead = firstRow + read.size() - 1;
        for (std::size_t n = 1; n <= 99; ++n)
            EXPECT_EQ(saved[n - 1], n >= firstRow && n <= lastRead ? whole[n - 1] : empty) << "row " << n;
        break;
    }
    case KeptOnDeath::WholeTypes: {
        const Outcome listed = Run(faultyFolder, {"types", "list", "--library", "new.APT"});
        ASSERT_EQ(listed.exitCode, 0) << listed.err;
        const std::vector<std::string> names = Lines(listed.out);
        EXPECT_LT(names.size(), Lines(Run(cleanFolder, {"types", "list", "--library", "new.APT"}).out).size());
        for (const std::string& name : names) {
            const QString n = QString::fromStdString(name);
            EXPECT_EQ(ShownType(faultyFolder, "new.APT", n), ShownType(cleanFolder, "new.APT", n)) << name;
        }
        break;
    }
    }
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const Operation& op : kOperations)
        for (const Fault& fault : kFaults)
            cases.push_back({op, fault});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryTransfer, CliFaults, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.op.name) + "_" + info.param.fault.name;
                         });

} // namespace
