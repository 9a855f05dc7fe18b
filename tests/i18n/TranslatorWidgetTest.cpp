// Real windows on the offscreen platform, translated from files in a temp
// program folder.
#include "i18n/LanguageFixture.h"

#include "core/Cp1252.h"
#include "i18n/LanguageText.h"
#include "i18n/TranslatorWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace vamok;

namespace vamok::testwindows {

// A launcher window much like the main window: buttons, menus, a status bar
// with panels, the hidden message list and a few other controls.
class TwLauncher : public QMainWindow {
    Q_OBJECT
public:
    TwLauncher()
    {
        setWindowTitle("VAMOK");
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        setCentralWidget(central);

        // Object names are the keys of the language file, for example "OnlineButton.Caption" for
        // the text and "OnlineButton.Hint" for the tooltip.
        online = add<QPushButton>(layout, "OnlineButton");
        online->setText("Online");
        online->setToolTip(FromCp1252("Online-Fenster \xF6" "ffnen"));
        heading = add<QLabel>(layout, "Ueberschrift");
        // A two-line text; the tests expect a pair of \xB0 bytes in the files to stand for its
        // line break.
        heading->setText("Zwei\nZeilen");
        auto* number = add<QLabel>(layout, "Zahl");
        // A number: the master collection leaves it out, but an entry for it in a language file is
        // still applied.
        number->setText("100");
        check = add<QCheckBox>(layout, "Vorschau");
        check->setText("Vorschau");
        edit = add<QLineEdit>(layout, "TitelEdit");
        edit->setText("Titel");
        group = add<QGroupBox>(layout, "Gruppe");
        group->setTitle("Anzeige");

        lang = add<QListWidget>(layout, "lang");
        lang->addItems({"Schnittstelle: COM", "Bitte erkundigen Sie sich", "Warnung"});
        // Hidden, yet its items are still translated by index.
        lang->hide();
        known = add<QListWidget>(layout, "KnownVamoks");
        known->setToolTip("Bekannte");
        // The second item is a number and is not collected.
        known->addItems({"Known Vamoks:", "4711"});

        combo = add<QComboBox>(layout, "ExtBox");
        combo->addItems({"Deutsch", "Englisch"});
        editableCombo = add<QComboBox>(layout, "Auswahl");
        // An editable combo box is keyed twice: .Text for its edit text and .Items[n] for its
        // list.
        editableCombo->setEditable(true);
        editableCombo->addItem("Eins");
        editableCombo->setEditText("Frei");

        grid = add<QTableWidget>(layout, "Tabelle");
        grid->setColumnCount(3);
        // With the header shown, row[0] keys the header cell of column 0 and row[n] keys item row
        // n-1 in column 0, while col[n] keys header column n. For example, row[3] is item (2,0).
        grid->setRowCount(3);
        grid->setHorizontalHeaderLabels({"Nr", "Name", "Temp"});
        grid->setItem(0, 0, new QTableWidgetItem("Mittel"));
        grid->setItem(1, 0, new QTableWidgetItem("12"));
        grid->setItem(2, 0, new QTableWidgetItem("Summe"));
        // A grid that keeps its column titles in its first row, header hidden.
        titledGrid = add<QTableWidget>(layout, "Raster");
        // With the header hidden, row[n] keys item (n,0) and col[n] keys item (0,n).
        titledGrid->setColumnCount(2);
        titledGrid->setRowCount(2);
        titledGrid->horizontalHeader()->hide();
        titledGrid->setItem(0, 1, new QTableWidgetItem("Grenze"));
        titledGrid->setItem(1, 0, new QTableWidgetItem("Temperatur"));

        tabs = add<QTabWidget>(layout, "Seiten");
        auto* page = new QWidget;
        // The page's object name forms the tab key "TabAllgemein.Pages[0].Caption". The second
        // page has no name or entry and keeps its German title.
        page->setObjectName("TabAllgemein");
        auto* inner = new QPushButton("Innen", page);
        inner->setObjectName("InnenButton");
        tabs->addTab(page, "Allgemein");
        tabs->addTab(new QWidget, "Unbenannt");

        // Menus and their actions are keyed by object name, down through the sub-menus.
        auto* file = menuBar()->addMenu("Datei");
        file->setObjectName("Datei1");
        printer = file->addAction("Drucker einrichten");
        printer->setObjectName("Drucker1");
        file->addSeparator();
        auto* folders = file->addMenu("Verzeichnis-Verwaltung");
        folders->setObjectName("Verzeichnisverwaltung1");
        paths = folders->addAction("Pfade anzeigen");
        paths->setObjectName("Pfadeanzeigen1");

        statusBar()->setObjectName("StatusBar1");
        // Panels are keyed by the order they were added, Panels[0] to Panels[3]. The fourth is
        // empty and is never collected.
        for (const char* text : {"Schnittstelle", "Version", "Seriennummer", ""}) {
            auto* panel = new QLabel(text);
            statusBar()->addPermanentWidget(panel);
            panels.push_back(panel);
        }

        // A window owned by this one has its own section.
        child = new QDialog(this);
        auto* childButton = new QPushButton("Abbrechen", child);
        // It shares the name OnlineButton with the launcher's button, so it shows whether the
        // owner's entry reaches a window the owner owns.
        childButton->setObjectName("OnlineButton");
    }

    template <class W>
    W* add(QVBoxLayout* layout, const char* name)
    {
        // addWidget moves the widget to the layout's parent, which then owns it.
        auto* widget = new W;
        widget->setObjectName(name);
        layout->addWidget(widget);
        return widget;
    }

    QPushButton* online;
    QLabel* heading;
    QCheckBox* check;
    QLineEdit* edit;
    QGroupBox* group;
    QListWidget* lang;
    QListWidget* known;
    QComboBox* combo;
    QComboBox* editableCombo;
    QTableWidget* titledGrid;
    QTableWidget* grid;
    QTabWidget* tabs;
    QAction* printer;
    QAction* paths;
    std::vector<QLabel*> panels;
    QDialog* child;
};

// A second window with its own section. Its button reuses the name OnlineButton, so the same key
// gets a different text in each section.
class TComOption : public QDialog {
    Q_OBJECT
public:
    TComOption()
    {
        setWindowTitle("Schnittstelle");
        ok = new QPushButton("Abbrechen", this);
        ok->setObjectName("OnlineButton");
    }
    QPushButton* ok;
};

} // namespace vamok::testwindows

using vamok::testwindows::TComOption;
using vamok::testwindows::TwLauncher;

namespace {

// Cp1252 bytes, so the expectations can be written as byte strings.
std::string Text(const QString& text) { return ToCp1252(text); }

std::string Entry(const std::string& key, const std::string& value)
{
    // One line of a language file: the padded key, '=', the value and CRLF.
    return PadKey(key) + "=" + value + "\r\n";
}

// Some entries must have no effect: "Tabelle.row[2]" aims at the number 12, and the launcher's
// OnlineButton entry must not reach its child dialog.
const std::string kEnglish =
    "[TwLauncher]\r\n" + Entry("TwLauncher.Caption", "VAMOK (English)") +
    Entry("OnlineButton.Caption", "Go online") + Entry("OnlineButton.Hint", "Open the online window") +
    Entry("Ueberschrift.Caption", "Two\xB0\xB0lines") + Entry("Zahl.Caption", "one hundred") +
    Entry("Vorschau.Caption", "Preview") + Entry("TitelEdit.Text", "Title") +
    Entry("Gruppe.Caption", "Display") + Entry("lang.Items[0]", "Interface: COM") +
    Entry("lang.Items[2]", "Warning") + Entry("KnownVamoks.Items[0]", "must stay") +
    Entry("ExtBox.Items[1]", "English") + Entry("Auswahl.Text", "Free") + Entry("Auswahl.Items[0]", "One") +
    Entry("Tabelle.row[0]", "No.") + Entry("Tabelle.row[1]", "Mean") + Entry("Tabelle.row[2]", "not a row") +
    Entry("Tabelle.row[3]", "Sum") + Entry("Tabelle.col[1]", "Name (en)") + Entry("Raster.row[1]", "Temperature") +
    Entry("Raster.col[1]", "Limit") +
    Entry("TabAllgemein.Pages[0].Caption", "General") + Entry("InnenButton.Caption", "Inside") +
    Entry("Datei1.Caption", "&File") + Entry("Drucker1.Caption", "Printer setup") +
    Entry("Verzeichnisverwaltung1.Caption", "Folders") + Entry("Pfadeanzeigen1.Caption", "Show paths") +
    Entry("StatusBar1.Panels[0]", "Interface") + Entry("StatusBar1.Panels[2]", "Serial number") +
    "[TComOption]\r\n" + Entry("TComOption.Caption", "Interface") + Entry("OnlineButton.Caption", "Cancel");

// Lists the KnownVamoks hint for the launcher's section; the tests expect its tooltip to come out
// as "#no#Bekannte".
const std::string kIgnore = "[TwLauncher]\r\n" + Entry("KnownVamoks.Hint", "x");

} // namespace

TEST_F(LanguageFixture, EveryKindOfControlIsTranslatedFromItsWindowsSection)
{
    writeLang("Master.Eng", kEnglish);
    writeLang("MASTER.IGNORE", kIgnore);
    start("Eng");
    TwLauncher main;
    TComOption options;
    EXPECT_EQ(WindowClassName(main), "TwLauncher");

    // Each window is translated from the section named after its own class.
    TranslateAllWindows({&main, &options});

    EXPECT_EQ(Text(main.windowTitle()), "VAMOK (English)");
    EXPECT_EQ(Text(main.online->text()), "Go online");
    EXPECT_EQ(Text(main.online->toolTip()), "Open the online window");
    EXPECT_EQ(Text(main.heading->text()), "Two\nlines");
    EXPECT_EQ(Text(main.findChild<QLabel*>("Zahl")->text()), "one hundred");
    EXPECT_EQ(Text(main.check->text()), "Preview");
    EXPECT_EQ(Text(main.edit->text()), "Title");
    EXPECT_EQ(Text(main.group->title()), "Display");
    // The hidden message list, by index; untranslated entries stay German.
    EXPECT_EQ(Text(main.lang->item(0)->text()), "Interface: COM");
    EXPECT_EQ(Text(main.lang->item(1)->text()), "Bitte erkundigen Sie sich");
    EXPECT_EQ(Text(main.lang->item(2)->text()), "Warning");
    // Its hint is listed in the ignore file: the items stay, the hint says so.
    EXPECT_EQ(Text(main.known->item(0)->text()), "Known Vamoks:");
    EXPECT_EQ(Text(main.known->toolTip()), "#no#Bekannte");
    EXPECT_EQ(Text(main.combo->itemText(0)), "Deutsch");
    EXPECT_EQ(Text(main.combo->itemText(1)), "English");
    EXPECT_EQ(Text(main.editableCombo->itemText(0)), "One");
    EXPECT_EQ(Text(main.editableCombo->currentText()), "Free");
    // Grid: row 0 is the header; numbers in column 0 are no row titles.
    EXPECT_EQ(Text(main.grid->horizontalHeaderItem(0)->text()), "No.");
    EXPECT_EQ(Text(main.grid->item(0, 0)->text()), "Mean");
    EXPECT_EQ(Text(main.grid->item(1, 0)->text()), "12");
    EXPECT_EQ(Text(main.grid->item(2, 0)->text()), "Sum");
    EXPECT_EQ(Text(main.grid->horizontalHeaderItem(1)->text()), "Name (en)");
    EXPECT_EQ(Text(main.grid->horizontalHeaderItem(2)->text()), "Temp");
    // Header hidden: the first item row is row 0.
    EXPECT_EQ(Text(main.titledGrid->item(0, 1)->text()), "Limit");
    EXPECT_EQ(Text(main.titledGrid->item(1, 0)->text()), "Temperature");
    EXPECT_EQ(Text(main.tabs->tabText(0)), "General");
    EXPECT_EQ(Text(main.tabs->tabText(1)), "Unbenannt");
    EXPECT_EQ(Text(main.findChild<QPushButton*>("InnenButton")->text()), "Inside");
    // Menus, depth first through the sub-menus.
    EXPECT_EQ(Text(main.menuBar()->actions().at(0)->text()), "&File");
    EXPECT_EQ(Text(main.printer->text()), "Printer setup");
    EXPECT_EQ(Text(main.paths->text()), "Show paths");
    EXPECT_EQ(Text(main.findChild<QMenu*>("Verzeichnisverwaltung1")->title()), "Folders");
    ASSERT_EQ(main.panels.size(), 4u);
    EXPECT_EQ(Text(main.panels[0]->text()), "Interface");
    EXPECT_EQ(Text(main.panels[1]->text()), "Version");
    EXPECT_EQ(Text(main.panels[2]->text()), "Serial number");
    // Other windows use their own sections; an owned window is not part of
    // its owner.
    EXPECT_EQ(Text(options.windowTitle()), "Interface");
    EXPECT_EQ(Text(options.ok->text()), "Cancel");
    EXPECT_EQ(Text(main.child->findChild<QPushButton*>("OnlineButton")->text()), "Abbrechen");
    EXPECT_TRUE(messages.empty());
    // Outside master mode, nothing is written about missing texts.
    EXPECT_FALSE(langFileExists("_Missing.Eng"));
}

TEST_F(LanguageFixture, AWindowWithoutItsOwnMetaObjectIsNamedByObjectName)
{
    QDialog plain;
    // A QDialog's meta object names QDialog, so only the object name can carry the section.
    plain.setObjectName("TComOption");
    EXPECT_EQ(WindowClassName(plain), "TComOption");
    QDialog unnamed;
    EXPECT_EQ(WindowClassName(unnamed), "QDialog");
}

TEST_F(LanguageFixture, AWindowCreatedLaterIsTranslatedOnItsOwn)
{
    writeLang("Master.Eng", kEnglish);
    start("Eng");
    TComOption later;
    TranslateWindow(later);
    EXPECT_EQ(Text(later.ok->text()), "Cancel");
    // After translating, the engine's current section is that of the last window translated.
    EXPECT_EQ(Language().section(), "TComOption");
}

TEST_F(LanguageFixture, ADamagedOrAbsentLanguageFileLeavesTheGermanTexts)
{
    for (const char* damage : {"", "\x00\xFF\r\n[TwLauncher\r\n=\r\n[[]]\r\n\x1A\x1A\x1A"}) {
        if (*damage) {
            writeLang("Master.Eng", damage);
        }
        start("Eng");
        TwLauncher main;
        TranslateAllWindows({&main});
        EXPECT_EQ(Text(main.windowTitle()), "VAMOK");
        EXPECT_EQ(Text(main.online->text()), "Online");
        EXPECT_EQ(Text(main.lang->item(2)->text()), "Warnung");
        EXPECT_EQ(Text(main.printer->text()), "Drucker einrichten");
        EXPECT_EQ(Text(main.panels[2]->text()), "Seriennummer");
    }
    // Neither pass may raise a message, unlike a missing folder in the next test.
    EXPECT_TRUE(messages.empty());
}

TEST_F(LanguageFixture, AMissingLanguageFolderShowsOneMessageAndKeepsGerman)
{
    // Without the folder there is no file to load for any window.
    removeLanguageFolder();
    start("Eng");
    TwLauncher main;
    TComOption options;
    TranslateAllWindows({&main, &options});
    // Two windows, yet one message in all, not one per window.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Text(main.online->text()), "Online");
}

TEST_F(LanguageFixture, MissingTextsOfAWindowAreCollectedInMasterMode)
{
    writeLang("Master.Eng", kEnglish);
    // The SPRACHINIT argument starts master mode, which logs each text the chosen language lacks
    // in _Missing.Eng.
    start("Eng", {"vamok", "SPRACHINIT"});
    TwLauncher main;
    TranslateAllWindows({&main});

    const IniFile log = langIni("_Missing.Eng");
    EXPECT_EQ(log.text("Error", PadKey("Eng.Comment"), ""), "Entry dosn't exist in Eng");
    EXPECT_EQ(log.text("TwLauncher", PadKey("lang.Items[1]"), ""), "Bitte erkundigen Sie sich");
    // The fallback "#ERR" coming back means the key is absent, since the English file translates
    // that hint.
    EXPECT_EQ(log.text("TwLauncher", PadKey("OnlineButton.Hint"), "#ERR"), "#ERR"); // translated
    EXPECT_EQ(log.text("TwLauncher", PadKey("StatusBar1.Panels[1]"), ""), "Version");
    EXPECT_EQ(log.text("TwLauncher", PadKey("Tabelle.col[2]"), ""), "Temp");
    EXPECT_EQ(log.text("TwLauncher", PadKey("ExtBox.Items[0]"), ""), "Deutsch");
    // Empty texts (the fourth panel) and numbers (row 12) are not logged.
    EXPECT_FALSE(log.value("TwLauncher", PadKey("StatusBar1.Panels[3]")).has_value());
    EXPECT_FALSE(log.value("TwLauncher", PadKey("Tabelle.row[2]")).has_value());
}

TEST_F(LanguageFixture, MasterCollectionWritesEveryGermanTextOfEveryWindow)
{
    // A key listed in the ignore file is not collected; the value "1" is what this file holds for
    // it.
    writeLang("MASTER.IGNORE", "[TwLauncher]\r\n" + Entry("TitelEdit.Text", "1"));
    // No language with SPRACHINIT writes every German text into MASTER.LANG, one section per
    // window, in the order translated.
    start("", {"vamok", "SPRACHINIT"});
    TwLauncher main;
    TComOption options;
    TranslateAllWindows({&main, &options});

    const IniFile master = langIni("MASTER.LANG");
    EXPECT_EQ(master.sections(), (std::vector<std::string>{"TwLauncher", "TComOption"}));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"TwLauncher.Caption", "VAMOK"},
        {"OnlineButton.Caption", "Online"},
        {"OnlineButton.Hint", "Online-Fenster \xF6" "ffnen"},
        {"Ueberschrift.Caption", "Zwei\xB0\xB0Zeilen"},
        {"lang.Items[0]", "Schnittstelle: COM"},
        {"lang.Items[2]", "Warnung"},
        {"KnownVamoks.Hint", "Bekannte"},
        {"KnownVamoks.Items[0]", "Known Vamoks:"},
        {"ExtBox.Items[1]", "Englisch"},
        {"Auswahl.Text", "Frei"},
        {"Tabelle.row[1]", "Mittel"},
        {"Tabelle.col[0]", "Nr"},
        {"TabAllgemein.Pages[0].Caption", "Allgemein"},
        {"Datei1.Caption", "Datei"},
        {"Pfadeanzeigen1.Caption", "Pfade anzeigen"},
        {"StatusBar1.Panels[2]", "Seriennummer"},
    };
    for (const auto& [key, text] : expected) {
        EXPECT_EQ(master.text("TwLauncher", PadKey(key), "#ERR"), text) << key;
    }
    // Absent are a number, a numeric item, the numeric cell 12, the ignored edit text and the
    // empty panel.
    for (const char* absent : {"Zahl.Caption", "KnownVamoks.Items[1]", "Tabelle.row[2]", "TitelEdit.Text",
                               "StatusBar1.Panels[3]"}) {
        EXPECT_FALSE(master.value("TwLauncher", PadKey(absent)).has_value()) << absent;
    }
    // The same key is collected apart in each window's section.
    EXPECT_EQ(master.text("TComOption", PadKey("OnlineButton.Caption"), ""), "Abbrechen");
    // The windows themselves stay as they were.
    EXPECT_EQ(Text(main.online->text()), "Online");
    EXPECT_EQ(Text(main.heading->text()), "Zwei\nZeilen");
}

#include "TranslatorWidgetTest.moc"
