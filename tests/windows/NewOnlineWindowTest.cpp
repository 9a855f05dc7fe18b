// The large live display offscreen, fed live records as the poller hands
// them: tile values, the colours of a tile's bar, incremental repaints, and
// missing values once the instrument is gone.
#include "core/AppState.h"
#include "core/Cp1252.h"
#include "core/MemorySettingsStore.h"
#include "core/SettingsStore.h"
#include "live/NewOnlineSettingsDialog.h"
#include "live/NewOnlineWindow.h"
#include "live/PresenceNotifier.h"
#include "live/TickerWidget.h"
#include "support/OfficeType.h"
#include "types/TypeLibrary.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

using namespace vamok;

namespace {

using F = TVamokAPDatenStrg;

TVamokAPDatenStrg Record(const std::string& temperature)
{
    TVamokAPDatenStrg r;
    for (auto& field : r.Fields)
        field = kNotAvailable;
    r[F::AirTemperature] = temperature;
    r[F::Humidity] = "   45,2";
    r[F::NoiseCurrent] = "   52,0";
    r[F::Illuminance] = "  512  ";
    r[F::AirVelocity] = "    0,12";
    r[F::CO2] = "  800  ";
    return r;
}

class NewOnlineTest : public ::testing::Test {
protected:
    // There are two types: the office type and a copy renamed "LAGE". Type switching therefore has
    // exactly the positions 1 and 2 to cycle through. The comma separator matches the "22,4" style
    // of the records.
    void SetUp() override
    {
        App() = AppState{};
        App().DecimalSep = ',';
        SetSettingsStore(std::make_unique<MemorySettingsStore>());
        ResetPCTypes();
        PCTypes().push_back(OfficeType());
        TAPDef second = OfficeType();
        second.SetName("LAGE");
        PCTypes().push_back(second);
    }
    // The type library and AppState are global, so both are reset here to keep these two types
    // away from later tests.
    void TearDown() override
    {
        ResetPCTypes();
        App() = AppState{};
    }
    // The window is taken out of any maximised state and resized before show(), so the layout uses
    // the requested size. qWaitForWindowExposed makes sure it is really on screen before records
    // are fed.
    std::unique_ptr<TNewOnline> Open(int width, int height, TwNewOnlineSettings* settings = nullptr)
    {
        auto w = std::make_unique<TNewOnline>(settings);
        w->setWindowState(Qt::WindowNoState);
        w->resize(width, height);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    // The paint box publishes its tile texts as its accessible description, one tile per
    // '\n'-separated line. Converting them to cp1252 lets the expectations use single-byte escapes
    // such as \xB0 and \xFC.
    static std::vector<std::string> Lines(const TNewOnline& w)
    {
        std::vector<std::string> lines;
        const QStringList parts = w.PaintBox1->accessibleDescription().split('\n');
        for (const QString& part : parts)
            lines.push_back(ToCp1252(part));
        return lines;
    }
    // Reads the window's own canvas pixmap, not a screen grab. It samples every third column of
    // the lower quarter of the tile's bar and masks off alpha, so the results compare with qRgb
    // values masked the same way.
    static std::set<QRgb> BarColours(const TNewOnline& w, int tile)
    {
        const QImage image = w.Canvas().toImage();
        const QRect bar = w.Geometry().Bar(tile);
        std::set<QRgb> colours;
        for (int x = bar.left(); x < bar.right(); x += 3)
            for (int y = bar.top() + bar.height() * 3 / 4; y < bar.bottom(); ++y)
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
        return colours;
    }
    // Saves a PNG into the VAMOK_TEST_ARTIFACTS folder for looking at. A failed save is only a
    // non-fatal expectation failure.
    static void Keep(TNewOnline& w, const char* name)
    {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(VAMOK_TEST_ARTIFACTS)));
        EXPECT_TRUE(w.grab().save(QStringLiteral(VAMOK_TEST_ARTIFACTS "/") + name, "PNG"));
    }
};

TEST_F(NewOnlineTest, TilesShowTheRecordWithRatedBarsAtBothScreenSizes)
{
    // Both screen sizes must give the same texts; only the tile layout differs.
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 720)}) {
        auto w = Open(size.width(), size.height());
        w->LiveValues(Record("   22,4"));
        const std::vector<std::string> lines = Lines(*w);
        // Twelve lines, one per tile; index 9 has no value in Record, so it reads "-NA-".
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[0], "22,4 \xB0" "C. Bewertung: gr\xFCn");
        EXPECT_EQ(lines[3], "512 lux. Bewertung: gr\xFCn");
        EXPECT_EQ(lines[5], "800 ppm. Bewertung: gr\xFCn");
        EXPECT_EQ(lines[9], "-NA- ug/m\xB3");
        EXPECT_EQ(w->TypLabel->text(), "BUER");
        // The band of tile 1 shows the type's red, yellow and green.
        const std::set<QRgb> colours = BarColours(*w, 1);
        // Each colour only has to occur among the sampled pixels; other colours may be present as
        // well.
        for (QRgb c : {qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(0, 128, 0)})
            EXPECT_TRUE(colours.count(c & 0xFFFFFF)) << size.width() << " lacks " << std::hex << c;
        // A missing value has no bar at all.
        EXPECT_EQ(BarColours(*w, 10), std::set<QRgb>{qRgb(0, 0, 0) & 0xFFFFFF});
        Keep(*w, size.width() == 1920 ? "newonline-1920x1080.png" : "newonline-1280x720.png");
    }
}

TEST_F(NewOnlineTest, RatingFollowsTheValueAndTheChosenType)
{
    auto w = Open(1280, 720);
    // With the office type, 28,0 rates red where 22,4 rated green, so the rating line shows whose
    // limits apply.
    w->LiveValues(Record("   28,0"));
    EXPECT_EQ(Lines(*w)[0], "28,0 \xB0" "C. Bewertung: rot");
    // Right steps the type index forward and wraps from 2 back to 1; Left steps back.
    QTest::keyClick(w.get(), Qt::Key_Right);
    EXPECT_EQ(w->TypeIndex(), 2);
    EXPECT_EQ(w->TypLabel->text(), "LAGE");
    QTest::keyClick(w.get(), Qt::Key_Right);
    EXPECT_EQ(w->TypeIndex(), 1) << "after the last type comes the first";
    QTest::keyClick(w.get(), Qt::Key_Left);
    EXPECT_EQ(w->TypeIndex(), 2);
}

TEST_F(NewOnlineTest, UnchangedTilesAreNotRepaintedUnlessAllAreShown)
{
    auto w = Open(1280, 720);
    w->LiveValues(Record("   22,4"));
    // Row(6) is the CO2 tile's rectangle in the window's own geometry.
    const QRect co2 = w->Geometry().Row(6);
    // Something drawn over the CO2 tile stays while its value does not change.
    {
        // Canvas() is const; the cast lets the test paint straight into the window's backing
        // pixmap. The painter's scope ends before the next record arrives.
        QPixmap& canvas = const_cast<QPixmap&>(w->Canvas());
        QPainter p(&canvas);
        p.fillRect(co2, Qt::magenta);
    }
    // Only the temperature changes (22,4 to 22,5), so the CO2 tile must not be redrawn and the
    // magenta survives.
    w->LiveValues(Record("   22,5"));
    EXPECT_EQ(w->Canvas().toImage().pixel(co2.center()), qRgb(255, 0, 255));
    // Checking "all ratings" forces every tile to be drawn again, which covers the magenta.
    w->AlleBewertungen1->setChecked(true);
    EXPECT_NE(w->Canvas().toImage().pixel(co2.center()), qRgb(255, 0, 255));
}

TEST_F(NewOnlineTest, AGoneInstrumentShowsMissingValuesNotTheLastOnes)
{
    auto w = Open(1280, 720);
    w->LiveValues(Record("   22,4"));
    ASSERT_EQ(Lines(*w)[0], "22,4 \xB0" "C. Bewertung: gr\xFCn");
    // The custom event is sent synchronously, so the window has handled it before the lines are
    // read.
    QEvent absent(DeviceAbsentNotification);
    QApplication::sendEvent(w.get(), &absent);
    const std::vector<std::string> lines = Lines(*w);
    // All twelve lines must start with "-NA-": no tile keeps the last record's value.
    for (const std::string& line : lines)
        EXPECT_EQ(line.substr(0, 4), "-NA-") << line;
    EXPECT_EQ(BarColours(*w, 1), std::set<QRgb>{qRgb(0, 0, 0) & 0xFFFFFF}) << "no bar of the old value";
    Keep(*w, "newonline-absent.png");
}

TEST_F(NewOnlineTest, TickersTakeTheSettingsAndTheirRunFlags)
{
    // These values are stored before the window exists, because the window reads them while it is
    // built. "NOLTUntenAktiv" 0 starts the lower line halted.
    Settings().writeText("", "NOLauftextOben", "Oben");
    Settings().writeInt("", "NOTickSpeedUnten", 30);
    Settings().writeInt("", "NOLTUntenAktiv", 0);
    auto w = Open(1280, 720);
    // The stored "Oben" comes back with three blanks appended.
    EXPECT_EQ(w->LauftextOben->caption(), "Oben   ");
    EXPECT_EQ(w->LauftextUnten->speed(), 30);
    EXPECT_TRUE(w->LauftextUnten->halted());
    EXPECT_FALSE(w->LauftextOben->halted());
    // Unchecking the menu action halts the upper line at once and stores 0 under "NOLTObenAktiv".
    w->LaufschriftOben1->setChecked(false);
    EXPECT_TRUE(w->LauftextOben->halted());
    EXPECT_EQ(Settings().readInt("", "NOLTObenAktiv"), 0);
}

// In English with nothing stored, the lines scroll the settings window's
// translated presets.
TEST_F(NewOnlineTest, TickersScrollTheTranslatedPresetsWhereNothingIsStored)
{
    // With nothing stored, the lower line takes its text from the settings window passed to Open
    // rather than from anything built into the display.
    TwNewOnlineSettings settings;
    settings.LauftextUntenEdit->setText("VAMOK rix: THE multi-instrument"); // as the language file does
    auto w = Open(1280, 720, &settings);
    EXPECT_EQ(w->LauftextUnten->caption(), "VAMOK rix: THE multi-instrument");
}

} // namespace
