// The fit check the English windows are held to: it finds a text cut by a
// fixed-size control, counting what the style draws around the text, and
// leaves alone controls a layout sizes, hidden controls and machine data.
#include "TextFit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Longer than any control the cases build is wide before the extra width is added.
const QString kLongText = QStringLiteral("Overwrite PC types with instrument types");
// Passed as the only data word, so a text holding it is treated as machine data and not checked.
const char* const kDataWord = "COM25";

int Advance(const QWidget& control, const QString& text) { return QFontMetrics(control.font()).horizontalAdvance(text); }

struct FitCase {
    const char* name;
    std::function<void(QWidget&)> build;
    // The expected cut text must start with this; the whole text of the control is what gets
    // reported.
    const char* unfitText; // nullptr when everything fits
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

// Places the control at a fixed geometry outside any layout, its width being the text advance plus
// extraWidth, so nothing widens it. A negative extraWidth cuts the text outright.
template <class Control>
Control& Fixed(QWidget& window, const QString& text, int extraWidth)
{
    auto* control = new Control(text, &window);
    control->setGeometry(10, 10, Advance(*control, text) + extraWidth, 30);
    return *control;
}

template <class Control>
void InLayout(QWidget& window, const QString& text)
{
    // The layout gives the control its size hint, so a text sized this way should always fit.
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new Control(text, &window));
}

// The zero or small extra widths are chosen to show the style's surround. A push button exactly as
// wide as its text lacks its margins, and a check box with 4 px extra still lacks room for its
// indicator. A plain label needs only its text, so it fits at exactly that width.
const FitCase kCases[] = {
    {"ButtonAsWideAsItsTextLacksItsMargins", [](QWidget& w) { Fixed<QPushButton>(w, kLongText, 0); }, "Overwrite"},
    {"ButtonInALayoutFits", [](QWidget& w) { InLayout<QPushButton>(w, kLongText); }, nullptr},
    {"CheckBoxLacksRoomForItsIndicator", [](QWidget& w) { Fixed<QCheckBox>(w, kLongText, 4); }, "Overwrite"},
    {"RadioButtonInALayoutFits", [](QWidget& w) { InLayout<QRadioButton>(w, kLongText); }, nullptr},
    {"LabelAsWideAsItsTextFits", [](QWidget& w) { Fixed<QLabel>(w, kLongText, 0); }, nullptr},
    {"LabelCutInItsSecondLine",
     [](QWidget& w) {
         auto& label = Fixed<QLabel>(w, QStringLiteral("Short\n") + kLongText, 0);
         // Ten pixels narrower than the second line, so only that line is cut. The report still
         // starts with "Short", since the whole text is reported.
         label.resize(Advance(label, kLongText) - 10, 40);
     },
     "Short"},
    {"WrappingLabelTallerThanItsRoom",
     [](QWidget& w) {
         auto& label = Fixed<QLabel>(w, kLongText, 0);
         label.setWordWrap(true);
         // Half the text's width and one line high, so the wrapped text needs at least two lines
         // and is too tall.
         label.resize(Advance(label, kLongText) / 2, label.fontMetrics().height());
     },
     "Overwrite"},
    {"GroupBoxTitleWiderThanTheBox", [](QWidget& w) { Fixed<QGroupBox>(w, kLongText, -20); }, "Overwrite"},
    {"ElidedTab",
     [](QWidget& w) {
         auto* tabs = new QTabWidget(&w);
         tabs->setElideMode(Qt::ElideRight);
         tabs->addTab(new QWidget, kLongText);
         // The tab widget is only as wide as the text, so the tab, which also needs padding, is
         // shortened and elided.
         tabs->setGeometry(10, 10, Advance(*tabs, kLongText), 100);
     },
     "Overwrite"},
    {"HiddenButtonIsNotLookedAt", [](QWidget& w) { Fixed<QPushButton>(w, kLongText, -50).hide(); }, nullptr},
    {"MachineDataIsNotAText",
     [](QWidget& w) { Fixed<QLabel>(w, kLongText + QStringLiteral(" ") + kDataWord, -50); }, nullptr},
};

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, FindsTheCutTextsOfAShownWindow)
{
    QWidget window;
    window.resize(600, 300);
    GetParam().build(window);
    window.show();
    // Waiting until the window is exposed ensures visibility and geometry are final before
    // measuring.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const std::vector<UnfitText> unfit = UnfitTexts(window, {kDataWord});
    if (GetParam().unfitText) {
        ASSERT_EQ(unfit.size(), 1u) << Describe(unfit);
        // A position of 0 from rfind means the reported text starts with the expected prefix.
        EXPECT_EQ(unfit.front().text.rfind(GetParam().unfitText, 0), 0u) << Describe(unfit);
        EXPECT_GT(unfit.front().needed, unfit.front().room);
    } else {
        EXPECT_TRUE(unfit.empty()) << Describe(unfit);
    }
}

// Each instance takes its name from the case, so a failure names the control and situation.
INSTANTIATE_TEST_SUITE_P(Controls, TextFit, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
