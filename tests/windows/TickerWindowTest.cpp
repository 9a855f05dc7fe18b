// The scrolling-line control on a step timer the test drives, and the
// settings window of the two lines.
#include "core/MemorySettingsStore.h"
#include "core/SettingsStore.h"
#include "live/NewOnlineSettingsDialog.h"
#include "live/PollerFakes.h"
#include "live/TickerWidget.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace vamok;

namespace {

// The ticker runs on a ManualTimer, so it moves only when the test fires it. The raw pointer is
// taken before the move, and it stays valid because the ticker then owns the timer.
struct DrivenTicker {
    DrivenTicker()
    {
        auto t = std::make_unique<ManualTimer>();
        timer = t.get();
        ticker = std::make_unique<TdpTicker>(nullptr, std::move(t));
        // A fixed bold 32-pixel font and a 600x48 control give predictable text widths. The UTF-8
        // caption (\xC3\xA4 is ä) is longer than 600 pixels.
        QFont font("Arial");
        font.setBold(true);
        font.setPixelSize(32);
        ticker->setFont(font);
        ticker->resize(600, 48);
        ticker->setCaption("VAMOK rix: DAS Multimessger\xC3\xA4t zur komfortablen Arbeitsplatz-Analyse");
    }
    void Steps(int n)
    {
        // A step that fires nothing fails the test. The ASSERT returns from Steps only, so callers
        // must not rely on later steps having run.
        for (int k = 0; k < n; ++k)
            ASSERT_TRUE(timer->fire());
    }
    ManualTimer* timer = nullptr;
    std::unique_ptr<TdpTicker> ticker;
};

TEST(TdpTicker, FifteenMillisecondsPerStepIsAbout67PixelsASecond)
{
    DrivenTicker t;
    // The speed is the timer interval in milliseconds.
    t.ticker->setSpeed(15);
    EXPECT_EQ(t.timer->interval(), 15);
    EXPECT_TRUE(t.timer->isActive());
    // One second of a 15 ms timer.
    t.Steps(1000 / 15);
    EXPECT_EQ(t.ticker->motion().first(), -66);
    EXPECT_GT(t.ticker->motion().textWidth(), 600) << "the text is wider than the control";
}

TEST(TdpTicker, HaltedTextStandsStillAndResumesWhereItStopped)
{
    DrivenTicker t;
    // Ten steps reach -10. Tag 1 halts the text, so fifty more steps leave it at -10; tag 0
    // resumes, and five steps reach -15.
    t.Steps(10);
    t.ticker->setTag(1);
    t.Steps(50);
    EXPECT_EQ(t.ticker->motion().first(), -10);
    t.ticker->setTag(0);
    t.Steps(5);
    EXPECT_EQ(t.ticker->motion().first(), -15);
    // A new caption restarts at position 0, and disabling the control stops its timer.
    t.ticker->setCaption("Neu");
    EXPECT_EQ(t.ticker->motion().first(), 0);
    t.ticker->setEnabled(false);
    EXPECT_FALSE(t.timer->isActive());
}

TEST(TdpTicker, TheTextMovesOnScreen)
{
    DrivenTicker t;
    // White text on a filled black background makes the light pixels (gray above 128) exactly the
    // drawn glyphs.
    QPalette palette = t.ticker->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    t.ticker->setPalette(palette);
    t.ticker->setAutoFillBackground(true);
    // Collects each x that has at least one light pixel; the break moves on to the next column
    // after the first hit.
    const auto litColumns = [&t] {
        const QImage image = t.ticker->grab().toImage();
        std::vector<int> lit;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) > 128) {
                    lit.push_back(x);
                    break;
                }
        return lit;
    };
    const std::vector<int> before = litColumns();
    ASSERT_FALSE(before.empty());
    const int start = t.ticker->motion().first();
    t.Steps(7);
    ASSERT_EQ(t.ticker->motion().first(), start - 7);
    const std::vector<int> after = litColumns();
    EXPECT_EQ(t.ticker->motion().first(), start - 7) << "painting does not move the text";
    ASSERT_FALSE(after.empty());
    EXPECT_NE(before, after);
}

class NewOnlineSettingsTest : public ::testing::Test {
protected:
    // Every test starts and ends with an empty in-memory store, so saved ticker values never reach
    // another test.
    void SetUp() override { SetSettingsStore(std::make_unique<MemorySettingsStore>()); }
    void TearDown() override { SetSettingsStore(std::make_unique<MemorySettingsStore>()); }
};

TEST_F(NewOnlineSettingsTest, SpeichernStoresAndAbbrechenBringsBackTheStoredValues)
{
    TwNewOnlineSettings window;
    // Defaults with nothing stored: upper speed 15 and the preset upper text in UTF-8.
    EXPECT_EQ(window.TickSpeedOben->value(), 15);
    EXPECT_EQ(window.LauftextObenEdit->text().toStdString(),
              "Ingenieurb\xC3\xBCro QAL: Innovation, Kreativit\xC3\xA4t, Flexibilit\xC3\xA4t");
    window.LauftextObenEdit->setText("Messe 2026");
    window.TickSpeedUnten->setValue(40);
    // Speichern writes the fields under the NO keys that the display reads.
    window.SpeichernBtn->click();
    EXPECT_EQ(Settings().readText("", "NOLauftextOben"), "Messe 2026");
    EXPECT_EQ(Settings().readInt("", "NOTickSpeedUnten"), 40);

    window.LauftextObenEdit->setText("verworfen");
    window.TickSpeedOben->setValue(99);
    // Abbrechen drops the unsaved edits and reloads from the store: the text returns to "Messe
    // 2026" and the upper speed to 15. The fields then equal what LoadTickerSettings returns.
    window.AbbruchBtn->click();
    EXPECT_EQ(window.LauftextObenEdit->text(), "Messe 2026");
    EXPECT_EQ(window.TickSpeedOben->value(), 15);
    EXPECT_EQ(window.fields(), LoadTickerSettings());
}

// The translation replaces the form's preset texts after the window was made;
// nothing stored, the translated preset is what the window and the display
// show, and a stored text wins over it.
TEST_F(NewOnlineSettingsTest, TranslatedPresetStandsWhereNothingIsStored)
{
    TwNewOnlineSettings window;
    // The text is set after construction, so it counts as the preset. show() keeps it while
    // nothing is stored, and Stored() reports it.
    window.LauftextObenEdit->setText("Engineering office QAL"); // as the language file does
    window.show();
    EXPECT_EQ(window.LauftextObenEdit->text(), "Engineering office QAL");
    EXPECT_EQ(window.Stored().upperText, "Engineering office QAL");
    window.LauftextObenEdit->setText("verworfen");
    // Cancel restores the preset, not an empty text.
    window.AbbruchBtn->click();
    EXPECT_EQ(window.LauftextObenEdit->text(), "Engineering office QAL");

    // Once a text is stored, the next show() loads it over the preset. The lower text, never
    // stored, stays at the TickerSettings default.
    Settings().writeText("", "NOLauftextOben", "Messe 2026");
    window.show();
    EXPECT_EQ(window.LauftextObenEdit->text(), "Messe 2026");
    EXPECT_EQ(window.Stored().upperText, "Messe 2026");
    EXPECT_EQ(window.Stored().lowerText, TickerSettings{}.lowerText);
}

} // namespace
