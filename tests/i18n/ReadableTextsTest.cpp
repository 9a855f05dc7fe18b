// What the windows show and say in each language: the online window's
// quantity names fit their column at the window's zoom, a translated name
// too long for it is there in full as tooltip and accessible name, and the
// ratings that are only painted are said in the chosen language.
#include "i18n/LanguageFixture.h"

#include "core/Cp1252.h"
#include "device/TAPSend.h"
#include "i18n/TranslatorWidget.h"
#include "live/OnlineWindow.h"
#include "measure/GetSelectDialog.h"
#include "measure/NameTypDialog.h"
#include "measure/TransferWindow.h"
#include "support/OfficeType.h"
#include "types/TypeDefaults.h"
#include "types/TypeLibrary.h"

#include <QAccessible>
#include <QFile>
#include <QFontMetricsF>
#include <QStyle>
#include <QTableWidget>

using namespace vamok;

namespace {

// Reads a language file from the program's lang folder, found relative to VAMOK_TEST_DATA. If the
// file cannot be opened the result is empty, so the test writes an empty file in its place.
std::string Shipped(const char* name)
{
    QFile file(QStringLiteral(VAMOK_TEST_DATA "/../../lang/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Asks Qt's accessibility layer for the grid, then for the cell. Returns null when the grid has no
// accessible interface or that interface is not a table.
QAccessibleInterface* CellOf(QTableWidget* grid, int row, int column)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    return table && table->tableInterface() ? table->tableInterface()->cellAt(row, column) : nullptr;
}

// What a screen reader gets for the cell (its name or description), as Cp1252 bytes for comparison
// with the expected strings. A missing cell gives "<no cell>", so the expectation fails with a
// readable value.
std::string Said(QTableWidget* grid, int row, int column, QAccessible::Text what)
{
    QAccessibleInterface* cell = CellOf(grid, row, column);
    return cell ? ToCp1252(cell->text(what)) : "<no cell>";
}

// The room the style leaves for a cell's text: the cell (without its grid
// line) less the style's text margin on either side.
qreal TextRoom(const QTableWidget& grid, int row)
{
    // The style's focus-frame margin plus one pixel. For example, with a margin metric of 2 and a
    // cell 120 px wide, the room is 120 - 2 * 3 = 114 px.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.visualItemRect(grid.item(row, 0)).width() - 2 * margin;
}

class ReadableTexts : public LanguageFixture {
protected:
    // Values format with a decimal comma (so a cell reads "27,5"), the PC type list holds only
    // OfficeType, and the shipped English and ignore files are copied into the test's language
    // folder before any test starts a language.
    void SetUp() override
    {
        LanguageFixture::SetUp();
        App().DecimalSep = ',';
        ResetPCTypes();
        PCTypes().push_back(OfficeType());
        writeLang("Master.Eng", Shipped("Master.Eng"));
        writeLang("MASTER.IGNORE", Shipped("MASTER.IGNORE"));
    }
    // Replaces the engine with a default one, so no loaded language carries over to the next test.
    void TearDown() override
    {
        ResetPCTypes();
        Language() = LanguageEngine{};
    }

    // The names that do not fit their column at the online window's zoom.
    static std::vector<std::string> CutNames(const TOnline& online)
    {
        std::vector<std::string> cut;
        const QFontMetricsF metrics(online.Table1->font());
        for (int row = 0; row < online.Table1->rowCount(); ++row) {
            const QString name = online.Table1->item(row, 0)->text();
            // Each row's column-0 name is measured in the table's own font and compared with the
            // room the style leaves in that row's cell.
            if (metrics.horizontalAdvance(name) > TextRoom(*online.Table1, row))
                cut.push_back(ToCp1252(name));
        }
        return cut;
    }
};

} // namespace

TEST_F(ReadableTexts, EveryQuantityNameFitsItsColumnInGermanAndEnglish)
{
    // An empty code starts with no language file, so the windows keep their built-in German texts;
    // "Eng" loads the shipped English file.
    for (const std::string code : {"", "Eng"}) {
        start(code);
        TAPSend link;
        TOnline online(link);
        TranslateWindow(online);
        online.show();
        ASSERT_EQ(online.Table1->item(0, 0)->text(), code.empty() ? "Messbereich" : "Quantity");
        // The window opens at zoom 130; after ZoomBy(70) the test requires zoom 100. The widths
        // follow the zoom: 120 * 1.3 = 156 px for the column, and the font goes from 11 to 14 px
        // (11 * 1.3 = 14.3).
        for (const int zoom : {130, 100}) {
            if (zoom == 100)
                online.ZoomBy(70);
            ASSERT_EQ(online.Zoom(), zoom);
            EXPECT_EQ(online.Table1->columnWidth(0), zoom == 100 ? 120 : 156);
            EXPECT_EQ(online.Table1->font().pixelSize(), zoom == 100 ? 11 : 14);
            EXPECT_EQ(CutNames(online), std::vector<std::string>{}) << "language '" << code << "', zoom " << zoom;
            // Names that fit must carry no tooltip, so a tooltip only appears when a name is cut.
            for (int row = 0; row < online.Table1->rowCount(); ++row)
                EXPECT_TRUE(online.Table1->item(row, 0)->toolTip().isEmpty()) << row;
        }
    }
}

TEST_F(ReadableTexts, ANameTooLongForItsColumnIsThereInFull)
{
    const std::string longName = "Anemometer battery voltage of the probe";
    // A test language holding only the name of row 12 of TOnline. Every other row keeps its German
    // name.
    writeLang("Master.Tst", "[TOnline]\r\nTable1.row[12]________________=" + longName + "\r\n");
    start("Tst");
    TAPSend link;
    TOnline online(link);
    TranslateWindow(online);
    online.show();
    // At zoom 100 the column is at its narrowest (120 px), where the long name cannot fit.
    online.ZoomBy(70);
    ASSERT_EQ(ToCp1252(online.Table1->item(12, 0)->text()), longName);
    EXPECT_EQ(CutNames(online), std::vector<std::string>{longName});
    EXPECT_EQ(ToCp1252(online.Table1->item(12, 0)->toolTip()), longName);
    EXPECT_EQ(Said(online.Table1, 12, 0, QAccessible::Name), longName);
    // Row 11 keeps a German name that fits, so it gets no tooltip.
    EXPECT_TRUE(online.Table1->item(11, 0)->toolTip().isEmpty()) << "a name that fits has no tooltip";
}

TEST_F(ReadableTexts, RatingsAreSaidInTheChosenLanguage)
{
    start("Eng");
    TAPSend link;
    TOnline online(link);
    TGetSelect range;
    TNameTyp nameType;
    TTransferVamokPC transfer(link, range, nameType);
    // Both windows are translated in one pass. An empty message list means the shipped files
    // loaded without complaint.
    TranslateAllWindows({&online, &transfer});
    EXPECT_TRUE(messages.empty()) << messages.front().second;

    // The value is written with leading blanks as the window formats it. 27,5 must be rated red
    // and 22,5 green, and both ratings must come out in English.
    online.table2->item(1, 0)->setText(QStringLiteral("   27,5"));
    EXPECT_EQ(Said(online.table2, 1, 0, QAccessible::Description), "Rating: red");
    online.table2->item(1, 0)->setText(QStringLiteral("   22,5"));
    EXPECT_EQ(Said(online.table2, 1, 0, QAccessible::Description), "Rating: green");

    MeasurementTable& table = transfer.Table();
    // Type BUER at 19,5 degrees and 50,0 humidity. The expected description gives the rating in
    // English and a dew point of 8,8, written with the decimal comma set in SetUp.
    table.row(1).texts.Type = "BUER";
    table.row(1).texts.Temp = "19,5";
    table.row(1).texts.Feu = "50,0";
    transfer.ShowAllRows();
    EXPECT_EQ(Said(transfer.Speicher, 0, transfer.ColumnOf(ColumnKind::Temp), QAccessible::Description),
              "Rating: yellow (tb). Dew point: 8,8\xB0" "C");
}
