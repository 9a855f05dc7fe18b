// The type definition window on the offscreen platform, on a library in a
// temporary folder: new, copy and delete change the library and the name
// list, the editor's changes reach the library file, and "Drucken" sends
// the type report through the output step into a PDF.
#include "BoxAnswer.h"
#include "LibraryState.h"

#include "core/AppState.h"
#include "core/Cp1252.h"
#include "core/SettingsStore.h"
#include "print/PrintDataWindow.h"
#include "print/PrintOptionsDialog.h"
#include "support/TempDir.h"
#include "types/TAPDef.h"
#include "types/TypeDefWindow.h"
#include "types/TypeDefaults.h"
#include "types/TypeEditorDialog.h"
#include "types/TypeLibrary.h"
#include "types/TypeLibraryFile.h"
#include "types/TypeReporter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vamok;

namespace {

// Reports nothing and answers every yes/no question with false, so loading and saving the library
// in setup and in FileNames never waits on a dialog.
class SilentReporter : public TypeReporter {
public:
    void Message(const std::string&, const std::string&) override {}
    bool AskYes(const std::string&, const std::string&) override { return false; }
};

// Each test gets a fresh temporary folder, a library file holding VAM and a copy of the default
// type named BUE, and a shown window whose name prompt and removal report are answered by the
// fixture's own fields.
class TypeDefWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first so that the saved library lands in the temporary folder before BUE is added
        // and written.
        ResetStateWithLibraryIn(dir.path());
        TAPDef office = DefaultType();
        office.SetName("BUE");
        // 19 in column 1 of the temperature row is what tells BUE's grid apart from VAM's in the
        // tests below.
        office.at(1, TypeRow::Temperature) = 19;
        PCTypes().push_back(office);
        SilentReporter quiet;
        // Saving before the window exists puts BUE in the file too, so FileNames starts as {"VAM
        // ", "BUE "}; a failed save stops the test here.
        ASSERT_TRUE(SaveLibrary(quiet));
        // The prompt returns whatever newName holds when it is called, so a test sets or resets
        // newName before NeuClick; an empty optional plays a cancelled dialog.
        links.askNewName = [this] { return newName; };
        // Collects each name the window reports as deleted, in order, for the delete test.
        links.typeRemoved = [this](const std::string& name) { removed.push_back(name); };
        window = std::make_unique<TTypeDef>();
        // Tests that change a link after setup call setLinks again before the window needs it.
        window->setLinks(links);
        window->show();
    }
    void TearDown() override
    {
        // The window goes before the global type list and AppState are reset, the reverse of
        // SetUp.
        window.reset();
        ResetPCTypes();
        App() = AppState{};
    }

    // Names in the combo's order, which is the order the window shows, not the library's.
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < window->Type_Name->count(); ++i)
            names << window->Type_Name->itemText(i);
        return names;
    }
    // The names of the library as the file on disk holds them.
    std::vector<std::string> FileNames()
    {
        SilentReporter quiet;
        // LoadLibrary replaces the in-memory list, so it is kept and put back afterwards; the
        // caller sees the file's contents without losing unsaved changes.
        const TAPListe kept = PCTypes();
        LoadLibrary(quiet);
        std::vector<std::string> names;
        // Entry 0 is left out: PCTypeIndex answers 0 for a name that is gone, so named types start
        // at 1.
        for (std::size_t i = 1; i < PCTypes().size(); ++i)
            names.push_back(PCTypes()[i].Name);
        PCTypes() = kept;
        return names;
    }
    void Select(const char* name)
    {
        // Names must carry their padding, as in "BUE "; findText gives -1 for an unknown name,
        // which clears the selection.
        window->Type_Name->setCurrentIndex(window->Type_Name->findText(QString::fromLatin1(name)));
    }

    TempDir dir;
    TypeDefLinks links;
    std::optional<std::string> newName;
    std::vector<std::string> removed;
    std::unique_ptr<TTypeDef> window;
};

} // namespace

TEST_F(TypeDefWindowTest, ShowsTheLibrarySortedAndTheChosenType)
{
    // Sorted and padded to four characters, although BUE was appended after VAM.
    EXPECT_EQ(Names(), (QStringList{"BUE ", "VAM "}));
    Select("BUE ");
    EXPECT_EQ(window->TypeArray->item(TypeRow::Temperature, 1)->text(), "19");
    // 2 because BUE follows VAM at 1 in the library, whatever its place in the sorted list.
    EXPECT_EQ(window->CurrentTypeIndex(), 2);
    Select("VAM ");
    // Hundredths rows with two decimals and the locale's comma.
    const int target = DefaultType().at(5, TypeRow::AirVelocity);
    // The expected text is built from the default value, so a stored 25 would be "0,25" and 125
    // "1,25".
    EXPECT_EQ(window->TypeArray->item(TypeRow::AirVelocity, 5)->text(),
              QString("%1,%2").arg(target / 100).arg(target % 100, 2, 10, QChar('0')));
}

TEST_F(TypeDefWindowTest, TitleMarksALibraryBuiltFromTheDefaults)
{
    EXPECT_EQ(window->windowTitle(), "Arbeitsplatztypen definieren");
    window->hide();
    // Marked while hidden; the title is only checked again after show, with three spaces before
    // the tag.
    window->MarkDefaults(true);
    window->show();
    EXPECT_EQ(window->windowTitle(), "Arbeitsplatztypen definieren   [Defaults]");
}

TEST_F(TypeDefWindowTest, NeuSynchronisierenRunsTheMainWindowsItemUnderItsCaption)
{
    int runs = 0;
    links.newSync = [&runs] { ++runs; };
    links.newSyncCaption = [] { return std::string("Synchronise again"); };
    // setLinks, then hide and show, so the menu item takes the new caption before it is read.
    window->setLinks(links);
    window->hide();
    window->show();
    EXPECT_EQ(window->Synchronisieren1->text(), "Synchronise again");
    window->Synchronisieren1->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(TypeDefWindowTest, NewTypeTakesTheShownValuesAndIsSaved)
{
    Select("BUE ");
    newName = "AB";
    // The new type copies the shown BUE, 19 included, under the prompted name padded to "AB  ",
    // and is saved at once.
    window->NeuClick();
    EXPECT_EQ(Names(), (QStringList{"AB  ", "BUE ", "VAM "}));
    EXPECT_EQ(window->Type_Name->currentText(), "AB  ");
    const int index = PCTypeIndex("AB  ");
    ASSERT_GT(index, 0);
    EXPECT_EQ(PCTypes()[static_cast<std::size_t>(index)].at(1, TypeRow::Temperature), 19);
    // The file keeps insertion order, so the new type is last there while the list shows it first.
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"VAM ", "BUE ", "AB  "}));

    // A cancelled dialog adds nothing.
    newName.reset();
    window->NeuClick();
    // 4 is entry 0, VAM, BUE and AB: nothing was added.
    EXPECT_EQ(PCTypes().size(), 4u);
}

TEST_F(TypeDefWindowTest, DeletingRefusesPredefinedAndUsedTypesAndRemovesOthers)
{
    {
        Select("VAM ");
        // BoxAnswer answers each message box with the given button and records it as "title|text"
        // in seen.
        BoxAnswer answer(QMessageBox::Ok);
        window->DeleteClick();
        ASSERT_EQ(answer.seen.size(), 1);
        EXPECT_EQ(answer.seen[0], FromCp1252("Error|Arbeitsplatzdefinition \"VAM \" ist vorgegeben und kann daher"
                                             " nicht gel\xF6scht werden."));
    }
    {
        // Marking BUE as in use makes the window refuse; the size stays 3 (entry 0, VAM, BUE).
        App().UsedAPT = {"BUE "};
        Select("BUE ");
        BoxAnswer answer(QMessageBox::Ok);
        window->DeleteClick();
        ASSERT_EQ(answer.seen.size(), 1);
        EXPECT_EQ(answer.seen[0], FromCp1252("Error|Arbeitsplatzdefinition \"BUE \" ist in Gebrauch und kann"
                                             " daher nicht gel\xF6scht werden."));
        EXPECT_EQ(PCTypes().size(), 3u);
    }
    App().UsedAPT.clear();
    {
        Select("BUE ");
        // No to the confirmation leaves the library as it was.
        BoxAnswer answer(QMessageBox::No);
        window->DeleteClick();
        EXPECT_EQ(PCTypes().size(), 3u) << "No keeps the type";
    }
    {
        // BUE sorts before VAM: not the last name of the list.
        Select("BUE ");
        BoxAnswer answer(QMessageBox::Yes);
        // Yes removes BUE from the list, from the library (PCTypeIndex 0) and reports it once
        // through typeRemoved.
        window->DeleteClick();
        ASSERT_EQ(answer.seen.size(), 1);
        EXPECT_EQ(answer.seen[0],
                  FromCp1252("Frage|Soll die Arbeitsplatzdefinition \"BUE \" wirklich gel\xF6scht werden?"));
    }
    EXPECT_EQ(Names(), (QStringList{"VAM "}));
    EXPECT_EQ(PCTypeIndex("BUE "), 0);
    EXPECT_EQ(removed, (std::vector<std::string>{"BUE "}));
    // The library file is written when the window closes.
    window->accept();
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"VAM "}));
}

TEST_F(TypeDefWindowTest, CopyOfTheDefaultTypeEndsWithClothingAndActivity)
{
    Select("VAM ");
    // The clipboard text is read back as CP1252; lines end in CRLF, fields are tab-separated and
    // the first line is the padded name.
    window->CopyClick();
    const std::string text = ToCp1252(QApplication::clipboard()->text());
    EXPECT_EQ(text.substr(0, 6), "VAM \r\n");
    EXPECT_NE(text.find("Bereich\t rt->ge\t ge->gn\t gn->ge\t ge->rt\tAnzeige\r\n\r\n"), std::string::npos);
    // The final row holds clothing and activity values with comma decimals and ends in a tab
    // before CRLF.
    const std::string last = "Clo / Met\t0,60\t0,90\t1,20\t1,30\t441,15\t\r\n";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(TypeDefWindowTest, EditorChangesReachTheGridAndTheLibraryFile)
{
    Select("BUE ");
    BoxAnswer answer(QMessageBox::Ok);
    // EditRow runs the editor modally and only returns when it closes, so the check and the edit
    // are queued with a zero-delay timer that fires inside the editor's event loop; BoxAnswer
    // answers the save question with Ok.
    QTimer::singleShot(0, window.get(), [this] {
        TBalken2* editor = window->Editor;
        EXPECT_EQ(editor->Row(), TypeRow::Humidity);
        editor->Anzeige->setValue(47);
        editor->BitBtn1->click();
    });
    window->EditRow(TypeRow::Humidity);
    // 47 reaches the grid, the in-memory BUE and, after reloading, the file.
    EXPECT_EQ(window->TypeArray->item(TypeRow::Humidity, 5)->text(), "47");
    EXPECT_EQ(PCTypes()[static_cast<std::size_t>(PCTypeIndex("BUE "))].at(5, TypeRow::Humidity), 47);
    SilentReporter quiet;
    // This reload is not undone here; TearDown resets the list.
    LoadLibrary(quiet);
    EXPECT_EQ(PCTypes()[static_cast<std::size_t>(PCTypeIndex("BUE "))].at(5, TypeRow::Humidity), 47);
}

TEST_F(TypeDefWindowTest, ChangedClothingIsStoredUnderThePreviousTypeOnAsking)
{
    Select("BUE ");
    window->Clothing[0]->setText("0,70");
    // setText does not emit textEdited, so the signal is sent by hand to mark BUE as changed.
    Q_EMIT window->Clothing[0]->textEdited("0,70");
    BoxAnswer answer(QMessageBox::Ok);
    // Leaving BUE asks once about saving it; Ok stores "0,70" as 70 under BUE, while VAM keeps its
    // default.
    Select("VAM ");
    ASSERT_EQ(answer.seen.size(), 1);
    EXPECT_EQ(answer.seen[0], FromCp1252("Hinweis|Arbeitsplatztyp \"BUE \" wurde ver\xE4ndert.\r\n"
                                         "\xC4nderungen speichern?"));
    EXPECT_EQ(PCTypes()[static_cast<std::size_t>(PCTypeIndex("BUE "))].at(1, TypeRow::Clothing), 70);
    EXPECT_EQ(PCTypes()[static_cast<std::size_t>(PCTypeIndex("VAM "))].at(1, TypeRow::Clothing),
              DefaultType().at(1, TypeRow::Clothing));
}

TEST_F(TypeDefWindowTest, DeviceViewWithoutDeviceTypesShowsThePlaceholder)
{
    // With no device types the device view shows an empty name, zeros and disabled new and delete
    // buttons; switching back restores the PC list.
    DeviceTypes().clear();
    window->VamokType->click();
    EXPECT_FALSE(window->PcView());
    EXPECT_EQ(window->Type_Name->currentText(), "");
    EXPECT_EQ(window->TypeArray->item(TypeRow::Temperature, 1)->text(), "0");
    EXPECT_FALSE(window->Neu1->isEnabled());
    EXPECT_FALSE(window->Loeschen1->isEnabled());
    window->PCType->click();
    EXPECT_EQ(Names(), (QStringList{"BUE ", "VAM "}));
}

TEST_F(TypeDefWindowTest, PrintSendsTheTypeReportThroughTheOutputStepIntoAPdf)
{
    PrintState state;
    TPrintOptions options(state);
    // A printer source with no printers and no current printer, reporting 2 colours for any name.
    PrinterSource none;
    none.names = [] { return std::vector<std::string>{}; };
    none.current = [] { return std::string(); };
    none.colorCount = [](const std::string&) { return 2; };
    options.setPrinterSource(none);
    TPrintData printData(state, options);
    printData.setPrinterSource(none);
    std::string proposed;
    std::vector<std::string> messages;
    ReportDestinations d;
    // The output step always chooses a PDF; pdfFileName records the proposed name and redirects
    // the file into the temporary folder.
    d.chooseOutput = [](bool) -> std::optional<ReportOutput> { return ReportOutput::PdfFile; };
    d.preview = [](const Report&) {};
    d.print = [](const Report&, const std::string&) { return false; };
    d.pdfFileName = [this, &proposed](const std::string& name) {
        proposed = name;
        return dir.file("type.pdf");
    };
    d.message = [&messages](const std::string& text, const std::string&) { messages.push_back(text); };
    printData.setDestinations(d);
    // The window's print link hands its request to the print data object, which runs the report
    // through the destinations above.
    links.print = [&printData](const TypePrintRequest& request) {
        printData.PrintTypeReport(TypeReportInputOf(request));
    };
    window->setLinks(links);

    Select("BUE ");
    window->BitBtn3->click();
    EXPECT_EQ(proposed, "VAMOKAPTReport1.pdf");
    // No message means no error was reported on the way to the file.
    EXPECT_TRUE(messages.empty());
    QProcess text;
    // Needs pdftotext on the PATH; -layout keeps a row's label and values on one line, so
    // "Temperatur.*19" can only match within BUE's temperature row.
    text.start("pdftotext", {"-layout", QString::fromStdString(dir.file("type.pdf")), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains("BUE")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QRegularExpression("Temperatur.*19"))) << pdf.toStdString();
}

TEST_F(TypeDefWindowTest, ExportWritesTheLibraryAndImportReplacesItKeepingABackup)
{
    // Given without extension; the file read back is "export.apt", so the export adds it.
    links.saveFileName = [this](const std::string&, const std::string&) { return dir.file("export"); };
    std::string offered;
    int offeredFilter = -1;
    links.openFileName = [this, &offered, &offeredFilter](const std::string& filter, int index, const std::string&) {
        offered = filter;
        offeredFilter = index;
        return dir.file("other.APT");
    };
    window->setLinks(links);
    window->Exportieren1->trigger();
    const std::string exported = dir.read("export.apt");
    EXPECT_NE(exported.find("\r\nBUE \r\n"), std::string::npos);

    // The exported file with BUE renamed is the file to import.
    std::string other = exported;
    // 8 is the length of "\r\nBUE \r\n": two line breaks and the padded name.
    other.replace(other.find("\r\nBUE \r\n"), 8, "\r\nXY  \r\n");
    dir.write("other.APT", other);
    BoxAnswer answer(QMessageBox::Yes);
    // Importing replaces the library after Yes; the open dialog was offered filter index 2 with
    // "*.BAK" in its filter.
    window->Backup1->trigger();
    EXPECT_EQ(offeredFilter, 2);
    EXPECT_NE(offered.find("*.BAK"), std::string::npos);
    // BUE is gone and XY is in both the list and the file, while the replaced library survives as
    // the .bak file.
    EXPECT_EQ(Names(), (QStringList{"VAM ", "XY  "}));
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"VAM ", "XY  "}));
    EXPECT_NE(dir.read(std::string(kLibraryFileName) + ".bak").find("\r\nBUE \r\n"), std::string::npos);
}
