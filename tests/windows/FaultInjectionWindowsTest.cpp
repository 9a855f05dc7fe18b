// The windows against a simulated instrument that drops commands, damages
// answers, sends noise, answers late or dies in the middle of the dialogue:
// the table window's readout and names upload, the type window's pull and
// push, the profile window's export and import. A fault the retries can
// absorb leaves the same result as a sound instrument; a dead instrument
// is reported, and the PC keeps what it had: the rows read so far, the
// rows not reached, the type library, the profile file.
#include "BoxAnswer.h"
#include "LibraryState.h"
#include "RecordedDialogs.h"

#include "core/AppState.h"
#include "core/MemorySettingsStore.h"
#include "core/TextHelpers.h"
#include "device/TAPSend.h"
#include "live/InstrumentDialogue.h"
#include "live/PresenceNotifier.h"
#include "measure/BusyState.h"
#include "measure/GetSelectDialog.h"
#include "measure/NameTypDialog.h"
#include "measure/ReadingDialog.h"
#include "measure/RowJson.h"
#include "measure/TransferWindow.h"
#include "measure/WritingDialog.h"
#include "profiles/ProfileFile.h"
#include "profiles/ProfileWindow.h"
#include "support/OfficeType.h"
#include "support/SimLink.h"
#include "support/TempDir.h"
#include "types/TypeDefWindow.h"
#include "types/TypeFile.h"
#include "types/TypeLibrary.h"
#include "types/TypeLibraryFile.h"
#include "types/TypeSync.h"
#include "types/TypeSyncDialog.h"
#include "types/RecordingReporter.h"
#include "types/TypeSyncSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <span>

using namespace vamok;

namespace {

const SimLink kAltarim{"altarim", "2.10", false, false, false};
const SimLink kRix{"rix", "2.0.6", true, false, false};

// Faults the retries absorb; the delay stays below every reply timeout.
struct Fault {
    const char* name;
    std::vector<std::string> args;
};
const Fault kFaults[] = {
    {"dropped", {"--ignore-every", "5"}},
    {"corrupted", {"--corrupt-every", "3"}},
    {"garbage", {"--garbage"}},
    {"delayed", {"--delay", "60"}},
};

struct Case {
    SimLink link;
    Fault fault;
};

// A dropped profile write costs its 20 s timeout: one of them, at the
// sixth command.
const Fault kProfileFaults[] = {
    {"dropped", {"--ignore-every", "6"}},
    kFaults[1],
    kFaults[2],
    kFaults[3],
};

std::vector<Case> Cases(std::initializer_list<SimLink> links, const std::span<const Fault>& faults = kFaults)
{
    std::vector<Case> cases;
    for (const SimLink& l : links)
        for (const Fault& f : faults)
            cases.push_back({l, f});
    return cases;
}

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.link.dialect << " " << c.fault.name;
}

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.link.dialect) + "_" + info.param.fault.name;
}

std::vector<std::string> Sound() { return {}; }
std::vector<std::string> DieAfter(int commands) { return {"--die-after", std::to_string(commands)}; }

std::string Compact(const QJsonValue& v)
{
    return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
}

// Name and every value, to compare types whole.
std::string TypeText(const TAPDef& t)
{
    std::string text = t.Name + ":";
    for (const auto& column : t.Values)
        for (std::int32_t v : column)
            text += " " + std::to_string(v);
    return text;
}

// One operation's world: a fresh program state, a folder for its files
// (the type library among them, saved before the operation) and the
// simulated instrument recording what it is given.
class Bench {
public:
    Bench(const SimLink& l, const std::string& state, std::vector<std::string> simArgs,
          const std::vector<TAPDef>& library = {})
    {
        ResetStateWithLibraryIn(dir.path());
        for (const TAPDef& t : library)
            PCTypes().push_back(t);
        DeviceTypes().clear();
        RecordingReporter reporter;
        SaveLibrary(reporter);
        libraryBefore = Library();
        dir.write("state.json", state);
        simArgs.insert(simArgs.end(), {"--record", dir.file("record.json")});
        sim.emplace(l.dialect, dir.file("state.json"), simArgs);
        ConnectToSim(link, l, *sim);
        DeviceAnswering = true;
    }
    ~Bench()
    {
        DeviceAnswering = false;
        DeviceTypes().clear();
        ResetPCTypes();
        App() = AppState{};
        SetSettingsStore(std::make_unique<MemorySettingsStore>());
    }

    std::string Library() const { return dir.read(kLibraryFileName); }
    // One part of what the instrument was given ("names", "types",
    // "profiles"), once the simulator has ended or died.
    QJsonObject Recorded(const char* part)
    {
        sim->stop();
        return QJsonDocument::fromJson(QByteArray::fromStdString(dir.read("record.json")))
            .object()
            .value(QLatin1String(part))
            .toObject();
    }

    TempDir dir;
    std::string libraryBefore;
    std::optional<SimProcess> sim;
    TAPSend link;
};

void Notify(QWidget& window, QEvent::Type type)
{
    QEvent e(type);
    QApplication::sendEvent(&window, &e);
}

// The table window told that the instrument is present, its message boxes
// and questions recorded; "Name/Typ -> VAMOK" writes the used types with
// the type transfer's own windows, as the program wires it.
struct TableWindow {
    explicit TableWindow(TAPSend& link)
        : syncUi(reading, writing, nullptr), types(link, syncUi), window(link, range, nameType)
    {
        window.setDialogs(dialogs.ForTransferWindow());
        TransferWindowLinks links;
        links.writeNames = [this] { window.WriteButtonClick(types); };
        window.setLinks(links);
        window.resize(1300, 800);
        window.show();
        Notify(window, DevicePresentNotification);
    }
    // Answers the range dialog that `start` opens with from..to.
    void RunOn(int from, int to, const std::function<void()>& start)
    {
        QTimer::singleShot(0, &range, [this, from, to] {
            range.LoadFrom->setValue(from);
            range.LoadTo->setValue(to);
            range.OkButton->click();
        });
        start();
    }
    std::string Rows(int from, int to)
    {
        std::string rows;
        for (int n = from; n <= to; ++n)
            rows += RowTextsJson(n, window.Table().row(n).texts) + "\n";
        return rows;
    }
    const RowTexts& Row(int n) { return window.Table().row(n).texts; }

    TReading reading;
    TWriting writing;
    TypeSyncDialog syncUi;
    TypeSync types;
    TGetSelect range;
    TNameTyp nameType;
    RecordedDialogs dialogs;
    TTransferVamokPC window;
};

// The type window with "Neu Synchronisieren" and "Aktualisieren" doing what
// the program does behind them: the slots read, or the used types written,
// as one dialogue through the type transfer's windows.
struct TypeWindow {
    explicit TypeWindow(TAPSend& link) : syncUi(reading, writing, &window), sync(link, syncUi)
    {
        TypeDefLinks links;
        links.newSync = [this] {
            InstrumentDialogue::Run([this] {
                sync.ReadDeviceTypes();
                syncUi.ReadingEnded();
            });
        };
        links.upload = [this] { InstrumentDialogue::Run([this] { sync.UploadUsedTypes(); }); };
        window.setLinks(links);
        window.show();
    }
    QStringList DeviceView()
    {
        window.VamokType->click();
        QStringList names;
        for (int i = 0; i < window.Type_Name->count(); ++i)
            names << window.Type_Name->itemText(i);
        return names;
    }

    TTypeDef window;
    TReading reading;
    TWriting writing;
    TypeSyncDialog syncUi;
    TypeSync sync;
};

// The profile window shown on a present rix (which reads profile 1), the
// export saving to and the import reading from `file`.
struct ProfileWindow {
    ProfileWindow(TAPSend& link, std::string file) : window(link), file_(std::move(file))
    {
        ProfileWindowDialogs d;
        d.show = [this](const std::string& text, const std::string& caption) { dialogs.Show(text, caption); };
        d.askYes = [this](const std::string& text, const std::string& caption) { return dialogs.Ask(text, caption); };
        d.saveFile = [this](const std::string&, const std::string&) { return file_; };
        d.openFile = [this](const std::string&) { return file_; };
        window.setDialogs(d);
        Notify(window, DevicePresentNotification);
        window.show();
        QApplication::processEvents();
    }
    TwTableSelectColsProfile window;
    RecordedDialogs dialogs;

private:
    std::string file_;
};

// Three workplaces stored among the first five.
std::string WorkplaceState(const SimLink& l)
{
    return std::string(R"({"firmware": ")") + l.firmware + R"(", "workplaces": [
        {"number": 1, "name": "B\u00fcro 1", "type": "BUER", "values": {"Temp": 23.5, "Feu": 45.0, "Bel": 512}},
        {"number": 2, "name": "Lager", "type": "BUER", "values": {"Temp": 35.0, "Feu": 30.0}},
        {"number": 4, "name": "Flur", "type": "VAM ", "values": {"Temp": 19.5}}]})";
}

// A reading as the readout writes it: with the locale's separator.
std::string Reading(const std::string& whole, const std::string& fraction)
{
    return whole + DecimalSepFromLocale() + fraction;
}

// "Messwerte lesen" of workplaces 1..5: the rows as read, and what was shown.
struct Readout {
    std::string rows;
    std::vector<Said> shown;
};
Readout ReadWorkplaces(const SimLink& l, const std::vector<std::string>& faults)
{
    Bench bench(l, WorkplaceState(l), faults);
    TableWindow table(bench.link);
    table.RunOn(1, 5, [&table] { table.window.ReadButton->click(); });
    return {table.Rows(1, 5), table.dialogs.shown};
}

// "Name/Typ -> VAMOK" of workplaces 1..4 (types "VAM " and "BUER"): what
// the instrument was given, what was asked and shown.
struct Upload {
    std::string names, types;
    std::vector<Said> asked, shown;
};
Upload UploadNames(const SimLink& l, const std::vector<std::string>& faults)
{
    Bench bench(l, std::string(R"({"firmware": ")") + l.firmware + "\"}", faults, {OfficeType()});
    TableWindow table(bench.link);
    for (int n = 1; n <= 4; ++n)
        table.window.Table().row(n).texts.Name = "Platz " + std::to_string(n);
    table.window.Table().row(2).texts.Type = "BUER";
    table.dialogs.answers = {true}; // the data-loss note: OK
    table.RunOn(1, 4, [&table] { table.window.WriteButton->click(); });
    return {Compact(bench.Recorded("names")), Compact(bench.Recorded("types")), table.dialogs.asked,
            table.dialogs.shown};
}

const SlotTypes kSlotTypes{{1, DefaultType()}, {2, VariedType("B\xFCro", 2)}, {4, VariedType("LABO", 5)}};

// "Neu Synchronisieren": the types read, the library file after it and the
// message boxes.
struct Pull {
    std::vector<std::string> types;
    std::string library, libraryBefore;
    QStringList view, boxes;
};
Pull PullTypes(const SimLink& l, const std::vector<std::string>& faults)
{
    Bench bench(l, TypeStateJson(l.firmware, kSlotTypes), faults);
    TypeWindow types(bench.link);
    BoxAnswer ok(QMessageBox::Ok);
    types.window.Synchronisieren1->trigger();
    Pull pull;
    for (const TAPDef& t : DeviceTypes())
        pull.types.push_back(TypeText(t));
    pull.library = bench.Library();
    pull.libraryBefore = bench.libraryBefore;
    pull.view = types.DeviceView();
    pull.boxes = ok.seen;
    return pull;
}

// "Aktualisieren" with five types in use (one command per slot on the
// altarim: enough for every fault to strike).
const std::vector<TAPDef> kUsedTypes{VariedType("B\xFCro", 1), VariedType("LABO", 6), VariedType("ZWEI", 2),
                                     VariedType("DREI", 3)};

struct Push {
    std::string types, library, libraryBefore;
    QStringList boxes;
};
Push PushTypes(const SimLink& l, const std::vector<std::string>& faults)
{
    Bench bench(l, TypeStateJson(l.firmware, {}), faults, kUsedTypes);
    App().UsedAPT = {"VAM ", "B\xFCro", "LABO", "ZWEI", "DREI"};
    TypeWindow types(bench.link);
    BoxAnswer no(QMessageBox::No);
    types.window.Aktualisieren->click();
    return {Compact(bench.Recorded("types")), bench.Library(), bench.libraryBefore, no.seen};
}

std::string ProfileState()
{
    return R"({"model": "VAMOK rix", "firmware": "2.0.6", "profiles": [
        {"number": 2, "name": "Klima", "mask": "000000000000001F"},
        {"number": 4, "name": "B\u00fcro", "mask": "800000010040001F"},
        {"number": 9, "name": "Werkstatt", "mask": "1"}]})";
}

const char* const kVpdBefore = "[ProfileNo01]\r\nName=Standard\r\n; the previous export\r\n";

// "Export von VAMOK" into a file that held kVpdBefore.
struct Export {
    std::string file;
    std::vector<Said> shown;
};
Export ExportProfiles(const std::vector<std::string>& faults)
{
    Bench bench(kRix, ProfileState(), faults);
    bench.dir.write("out.VPD", kVpdBefore);
    ProfileWindow profiles(bench.link, bench.dir.file("out.VPD"));
    profiles.window.ReadnSaveAllClick();
    return {bench.dir.read("out.VPD"), profiles.dialogs.shown};
}

// "Import zu VAMOK" from a file of nine profiles.
struct Import {
    std::string profiles, fileBefore, fileAfter;
    std::vector<Said> shown;
};
Import ImportProfiles(const std::vector<std::string>& faults)
{
    Bench bench(kRix, ProfileState(), faults);
    std::vector<DeviceProfile> nine;
    for (int n = 1; n <= kProfileCount; ++n)
        nine.push_back({n, n == 1 ? "Standard" : "Satz " + std::to_string(n), 0x1F00000000ull + 0x111u * n});
    const std::string file = bench.dir.file("in.VPD");
    EXPECT_FALSE(SaveProfileFile(file, nine));
    const std::string before = bench.dir.read("in.VPD");
    ProfileWindow profiles(bench.link, file);
    profiles.dialogs.answers = {true}; // overwrite the instrument's profiles
    profiles.window.LoadnWriteAllClick();
    return {Compact(bench.Recorded("profiles")), before, bench.dir.read("in.VPD"), profiles.dialogs.shown};
}

std::string Texts(const std::vector<Said>& said)
{
    std::string all;
    for (const Said& s : said)
        all += s.caption + ": " + s.text + "\n";
    return all;
}

class FaultInjectionRecovery : public testing::TestWithParam<Case> {};
class FaultInjectionProfileRecovery : public FaultInjectionRecovery {};
class FaultInjectionKill : public testing::TestWithParam<SimLink> {};

std::string LinkName(const testing::TestParamInfo<SimLink>& info) { return info.param.dialect; }

} // namespace

TEST_P(FaultInjectionRecovery, ReadoutInTheTableWindowReadsWhatTheInstrumentHolds)
{
    const Readout sound = ReadWorkplaces(GetParam().link, Sound());
    ASSERT_NE(sound.rows.find("\"Name\": \"B\xC3\xBCro 1"), std::string::npos) << sound.rows;
    ASSERT_NE(sound.rows.find("\"Temp\": \"" + Reading("19", "5") + "\""), std::string::npos) << sound.rows;
    const Readout faulty = ReadWorkplaces(GetParam().link, GetParam().fault.args);
    EXPECT_EQ(faulty.rows, sound.rows);
    EXPECT_EQ(Texts(faulty.shown), "");
}

TEST_P(FaultInjectionRecovery, NamesUploadFromTheTableWindowWritesEveryWorkplaceAndType)
{
    const Upload sound = UploadNames(GetParam().link, Sound());
    for (int n = 1; n <= 4; ++n)
        ASSERT_NE(sound.names.find("\"" + std::to_string(n) + "\":{"), std::string::npos) << sound.names;
    ASSERT_NE(sound.names.find(R"("name":"Platz 2)"), std::string::npos) << sound.names;
    ASSERT_NE(sound.types.find(R"("2":{)"), std::string::npos) << sound.types;
    const Upload faulty = UploadNames(GetParam().link, GetParam().fault.args);
    EXPECT_EQ(faulty.names, sound.names);
    EXPECT_EQ(faulty.types, sound.types);
    EXPECT_EQ(Texts(faulty.asked), Texts(sound.asked)) << "only the data-loss note";
    EXPECT_EQ(Texts(faulty.shown), "");
}

TEST_P(FaultInjectionRecovery, TypePullFromTheTypeWindowReadsEverySlot)
{
    const Pull sound = PullTypes(GetParam().link, Sound());
    ASSERT_EQ(sound.types.size(), 3u);
    ASSERT_EQ(sound.view, (QStringList{"B\xC3\xBCro", "LABO", "VAM "}));
    ASSERT_NE(sound.library, sound.libraryBefore) << "the new types are saved";
    const Pull faulty = PullTypes(GetParam().link, GetParam().fault.args);
    EXPECT_EQ(faulty.types, sound.types);
    EXPECT_EQ(faulty.library, sound.library);
    EXPECT_EQ(faulty.view, sound.view);
    EXPECT_EQ(faulty.boxes, QStringList{});
}

TEST_P(FaultInjectionRecovery, TypePushFromTheTypeWindowWritesEveryUsedType)
{
    const Push sound = PushTypes(GetParam().link, Sound());
    ASSERT_NE(sound.types.find(R"("5":{)"), std::string::npos) << sound.types;
    ASSERT_NE(sound.types.find(R"("name":"LABO")"), std::string::npos) << sound.types;
    const Push faulty = PushTypes(GetParam().link, GetParam().fault.args);
    EXPECT_EQ(faulty.types, sound.types);
    EXPECT_EQ(faulty.library, faulty.libraryBefore);
    EXPECT_EQ(faulty.boxes, QStringList{});
}

INSTANTIATE_TEST_SUITE_P(FaultInjection, FaultInjectionRecovery, testing::ValuesIn(Cases({kAltarim, kRix})),
                         CaseName);

TEST_P(FaultInjectionProfileRecovery, ExportInTheProfileWindowSavesAllNine)
{
    const Export sound = ExportProfiles(Sound());
    ASSERT_NE(sound.file.find("[ProfileNo04]\r\nName=B\xFCro\r\n"), std::string::npos) << sound.file;
    ASSERT_NE(sound.file.find("[ProfileNo09]\r\nName=Werkstatt\r\n"), std::string::npos) << sound.file;
    const Export faulty = ExportProfiles(GetParam().fault.args);
    EXPECT_EQ(faulty.file, sound.file);
    EXPECT_EQ(Texts(faulty.shown), Texts(sound.shown));
}

TEST_P(FaultInjectionProfileRecovery, ImportInTheProfileWindowWritesAllNine)
{
    const Import sound = ImportProfiles(Sound());
    ASSERT_NE(sound.profiles.find(R"("9":{"mask":"0000001F00000999","name":"Satz 9          "})"),
              std::string::npos)
        << sound.profiles;
    const Import faulty = ImportProfiles(GetParam().fault.args);
    EXPECT_EQ(faulty.profiles, sound.profiles);
    EXPECT_EQ(Texts(faulty.shown), Texts(sound.shown));
}

INSTANTIATE_TEST_SUITE_P(FaultInjection, FaultInjectionProfileRecovery,
                         testing::ValuesIn(Cases({kRix}, kProfileFaults)), CaseName);

// The instrument killed mid-operation: --die-after lets the first commands
// through (one per workplace or type slot on the altarim; the rix adds the
// read-back of each write, and the profile names before the slots).

TEST_P(FaultInjectionKill, ReadoutKeepsTheRowsReadAndTheRowsNotReached)
{
    const SimLink& l = GetParam();
    Bench bench(l, WorkplaceState(l), DieAfter(3)); // workplaces 1 to 3
    TableWindow table(bench.link);
    for (int n = 1; n <= 6; ++n) {
        table.window.Table().row(n).texts.Name = "Alt " + std::to_string(n);
        table.window.Table().row(n).texts.Temp = "11,1";
    }
    table.window.ShowAllRows();
    table.dialogs.answers = {false}; // do not go on
    table.RunOn(1, 6, [&table] { table.window.MesswerteAnfuegen->trigger(); });

    EXPECT_EQ(table.Row(1).Name.substr(0, 6), "B\xFCro 1");
    EXPECT_EQ(table.Row(1).Temp, Reading("23", "5"));
    EXPECT_EQ(table.Row(2).Temp, Reading("35", "0"));
    EXPECT_EQ(table.Row(3).Type, "NONE") << "workplace 3 is empty on the instrument";
    for (int n = 4; n <= 6; ++n) {
        EXPECT_EQ(table.Row(n).Name, "Alt " + std::to_string(n)) << "a row not reached keeps what it had";
        EXPECT_EQ(table.Row(n).Temp, "11,1");
    }
    // The rix reports the missing record as well.
    EXPECT_EQ(Texts(table.dialogs.shown),
              std::string(l.usb ? "ERROR: ERROR in GetMemoryData!\n" : "") + "Error: VAMOK antwortet nicht.\n");
    ASSERT_EQ(table.dialogs.asked.size(), 1u) << Texts(table.dialogs.asked);
    EXPECT_EQ(table.dialogs.asked[0].caption, "Warnung");
    // Nothing left waiting: the busy dialog closed, the next dialogue may start.
    EXPECT_FALSE(Busy().Visible());
    EXPECT_FALSE(InstrumentDialogue::Busy());
    EXPECT_TRUE(table.window.ReadButton->isEnabled());
}

TEST_P(FaultInjectionKill, NamesUploadIsReportedAndChangesNothingOnThePc)
{
    const SimLink& l = GetParam();
    const int perWorkplace = l.usb ? 2 : 1;
    Bench bench(l, std::string(R"({"firmware": ")") + l.firmware + "\"}", DieAfter(2 * perWorkplace),
                {OfficeType()});
    TableWindow table(bench.link);
    for (int n = 1; n <= 4; ++n)
        table.window.Table().row(n).texts.Name = "Platz " + std::to_string(n);
    table.window.Table().row(2).texts.Type = "BUER";
    table.dialogs.answers = {true, false}; // the data-loss note: OK; after the failed workplace: stop
    BoxAnswer no(QMessageBox::No);
    table.RunOn(1, 4, [&table] { table.window.WriteButton->click(); });

    EXPECT_EQ(bench.Recorded("names").keys(), (QStringList{"1", "2"}));
    ASSERT_EQ(table.dialogs.asked.size(), 2u) << Texts(table.dialogs.asked);
    EXPECT_EQ(table.dialogs.asked[1].caption, "Warnung");
    EXPECT_EQ(Texts(table.dialogs.shown), "");
    // The used types are still offered to the instrument, and their failure told.
    ASSERT_EQ(no.seen.size(), 1) << no.seen.join("\n").toStdString();
    EXPECT_TRUE(no.seen[0].startsWith("FEHLER|Typdefinition nicht erfolgreich.")) << no.seen[0].toStdString();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(table.Row(n).Name, "Platz " + std::to_string(n));
    EXPECT_EQ(bench.Library(), bench.libraryBefore);
    EXPECT_FALSE(Busy().Visible());
    EXPECT_FALSE(table.writing.isVisible());
    EXPECT_FALSE(InstrumentDialogue::Busy());
    EXPECT_TRUE(table.window.WriteButton->isEnabled());
}

TEST_P(FaultInjectionKill, TypePullKeepsTheCompleteTypesRead)
{
    const SimLink& l = GetParam();
    SlotTypes slots = kSlotTypes;
    slots.push_back({9, VariedType("ENDE", 3)});
    Bench bench(l, TypeStateJson(l.firmware, slots), DieAfter(l.usb ? 8 : 7)); // slots 1 to 7
    TypeWindow types(bench.link);
    BoxAnswer ok(QMessageBox::Ok);
    types.window.Synchronisieren1->trigger();

    EXPECT_FALSE(types.reading.isVisible());
    EXPECT_FALSE(InstrumentDialogue::Busy());
    ASSERT_EQ(ok.seen.size(), 1) << ok.seen.join("\n").toStdString();
    EXPECT_TRUE(ok.seen[0].startsWith(QString::fromUtf8("Warnung|\xC3\x9C" "bertragungsfehler beim Typen-Lesen.")))
        << ok.seen[0].toStdString();
    EXPECT_EQ(types.DeviceView(), (QStringList{"B\xC3\xBCro", "LABO", "VAM "}));
    std::vector<std::string> read;
    for (const TAPDef& t : DeviceTypes())
        read.push_back(TypeText(t));
    // The library file holds the types it had and the complete type read.
    const auto typesIn = [](const std::string& library) {
        RecordingReporter reporter;
        EXPECT_TRUE(LoadTypeText(library, kLibraryFileName, reporter).Valid());
        std::vector<std::string> texts;
        for (std::size_t i = 1; i < PCTypes().size(); ++i)
            texts.push_back(TypeText(PCTypes()[i]));
        return texts;
    };
    std::vector<std::string> expected = typesIn(bench.libraryBefore);
    expected.push_back(read.at(1));
    expected.push_back(read.at(2));
    EXPECT_EQ(typesIn(bench.Library()), expected);
}

INSTANTIATE_TEST_SUITE_P(FaultInjection, FaultInjectionKill, testing::Values(kAltarim, kRix), LinkName);

// The rix, whose slot is written and read back in two commands.
TEST(FaultInjectionTypeKill, PushIsReportedAndLeavesTheLibraryAlone)
{
    Bench bench(kRix, TypeStateJson(kRix.firmware, {}), DieAfter(2), kUsedTypes); // slot 1
    App().UsedAPT = {"VAM ", "B\xFCro", "LABO"};
    TypeWindow types(bench.link);
    BoxAnswer no(QMessageBox::No);
    types.window.Aktualisieren->click();

    EXPECT_FALSE(types.writing.isVisible());
    EXPECT_FALSE(InstrumentDialogue::Busy());
    EXPECT_EQ(bench.Recorded("types").keys(), QStringList{"1"});
    ASSERT_EQ(no.seen.size(), 1) << no.seen.join("\n").toStdString();
    EXPECT_TRUE(no.seen[0].startsWith("FEHLER|Typdefinition nicht erfolgreich.")) << no.seen[0].toStdString();
    EXPECT_EQ(bench.Library(), bench.libraryBefore);
}

const char* const kTransferFailed = "FEHLER: Fehler in der \xDC" "bertragung!\n";

TEST(FaultInjectionProfileKill, ExportStoppedPartWayLeavesTheFileAsItWas)
{
    const Export stopped = ExportProfiles(DieAfter(1 + 4)); // profile 1 on showing, then 1 to 4
    EXPECT_EQ(stopped.file, kVpdBefore);
    EXPECT_EQ(Texts(stopped.shown), kTransferFailed);
}

// Killed among the writes: the port is gone, so the program stops at once
// instead of waiting out four sends; what was written stays written, the
// file is kept, and nothing is called successful.
TEST(FaultInjectionProfileKill, ImportStoppedAmongTheWritesIsReported)
{
    const Import stopped = ImportProfiles(DieAfter(1 + 4)); // profile 1 on showing, then 1 to 4
    EXPECT_EQ(stopped.fileAfter, stopped.fileBefore);
    EXPECT_NE(stopped.profiles.find(R"("4":{)"), std::string::npos) << stopped.profiles;
    EXPECT_EQ(stopped.profiles.find(R"("5":{)"), std::string::npos) << stopped.profiles;
    EXPECT_EQ(Texts(stopped.shown), kTransferFailed);
}

// The instrument dies when the selected profile is read back after the nine
// writes. On a loaded machine a repeated read on showing can move the death
// onto the last write; either way the failure is reported and the file is
// kept, and the writes are called successful only when all nine arrived.
TEST(FaultInjectionProfileKill, ImportWhoseReadBackFailsIsReported)
{
    const Import stopped = ImportProfiles(DieAfter(1 + 9)); // profile 1 on showing, then the nine written
    EXPECT_EQ(stopped.fileAfter, stopped.fileBefore);
    const bool allNine = stopped.profiles.find(R"("9":{)") != std::string::npos;
    EXPECT_TRUE(allNine || stopped.profiles.find(R"("8":{)") != std::string::npos) << stopped.profiles;
    EXPECT_EQ(Texts(stopped.shown),
              std::string(kTransferFailed) + (allNine ? "Meldung: \xDC" "bertragung erfolgreich.\n" : ""));
}
