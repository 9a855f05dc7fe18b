/*
 * Checks whether each visible control of a window that carries text has room for it, measuring
 * width, or height for a wrapping label. UnfitTexts walks every shown child widget that belongs to
 * the window itself, not to a separate window it owns, and hands it to a Checker. The Checker
 * picks a rule by the control's class and records each shortfall in its unfit list. For buttons,
 * check boxes, radio buttons, group boxes and tabs, the needed width is the text's width with
 * mnemonics, plus any icon, plus the surround the style adds, measured by sizing very wide
 * contents and subtracting them. Blank texts and texts holding one of the caller's data words are
 * skipped, and Describe turns the findings into failure-message lines.
 */
#include "TextFit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

#include <algorithm>

namespace {

// What the style draws around contents (indicator, label spacing, margins,
// frame). Measured with contents wider than any minimum size the style
// imposes (such as a push button's least width), so only the surround counts.
int Surround(const QWidget& control, QStyle::ContentsType type, const QStyleOption& option)
{
    // Wide enough that no minimum width applies. For example, if the style returns 2016 for a
    // check box, the surround is 16 px.
    constexpr int kWide = 2000;
    // The height is the font's, so a minimum height does not matter; only the width is used.
    const QSize contents(kWide, control.fontMetrics().height());
    return control.style()->sizeFromContents(type, &option, contents, &control).width() - kWide;
}

// The width of the longest line as the control draws it, '&' marking a
// shortcut.
int MnemonicTextWidth(const QWidget& control, const QString& text)
{
    // With TextShowMnemonic an '&' is not drawn, so "&File" is measured as "File". Over several
    // lines the size is that of the widest line.
    return QFontMetrics(control.font()).size(Qt::TextShowMnemonic, text).width();
}

int IconWidth(const QAbstractButton& button)
{
    // A button without an icon adds nothing; one with an icon adds its icon width plus 4 px.
    return button.icon().isNull() ? 0 : button.iconSize().width() + 4;
}

// Fills a style option with the button's state, text, icon and icon size, which the style reads
// when sizing the contents.
QStyleOptionButton ButtonOption(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    return option;
}

class Checker {
public:
    // Only a reference is kept, so the words must outlive the Checker; in UnfitTexts they are the
    // caller's argument.
    explicit Checker(const std::vector<std::string>& dataWords) : dataWords_(dataWords) {}

    void check(const QWidget& control)
    {
        // The first matching cast decides the rule. Classes not listed here, such as line edits,
        // combo boxes and lists, are never checked.
        if (const auto* label = qobject_cast<const QLabel*>(&control))
            checkLabel(*label);
        else if (const auto* push = qobject_cast<const QPushButton*>(&control))
            checkPushButton(*push);
        else if (const auto* box = qobject_cast<const QCheckBox*>(&control))
            checkButton(*box, QStyle::CT_CheckBox, ButtonOption(*box));
        else if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
            checkButton(*radio, QStyle::CT_RadioButton, ButtonOption(*radio));
        else if (const auto* group = qobject_cast<const QGroupBox*>(&control))
            checkGroupBox(*group);
        else if (const auto* tabs = qobject_cast<const QTabBar*>(&control))
            checkTabBar(*tabs);
    }

    // One entry per text that does not fit, in the order the controls were checked.
    std::vector<UnfitText> unfit;

private:
    bool isText(const QString& text) const
    {
        if (text.trimmed().isEmpty())
            return false;
        // A text holding any data word as a substring is machine data. For example, with the word
        // "COM25", the label "Port COM25" is skipped.
        return std::none_of(dataWords_.begin(), dataWords_.end(),
                            [&](const std::string& word) { return text.contains(QString::fromStdString(word)); });
    }

    void expect(const QWidget& control, const QString& text, int needed, int room, const char* measure = "wide")
    {
        // Only a shortfall is recorded; a text that needs exactly its room counts as fitting.
        if (needed > room) {
            // The control is named by class and object name, for example "QLabel Ueberschrift".
            const std::string name = control.metaObject()->className() + std::string(" ") +
                                     control.objectName().toStdString();
            unfit.push_back({name, text.toStdString(), needed, room, measure});
        }
    }

    void checkLabel(const QLabel& label)
    {
        const QString text = label.text();
        if (!isText(text))
            return;
        // For AutoText the same heuristic QLabel uses decides whether the text is laid out as rich
        // text.
        const bool rich = label.textFormat() == Qt::RichText ||
                          (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (label.wordWrap()) {
            // A wrapping label fits when its lines, broken at its width, fit its height.
            expect(label, text, label.heightForWidth(label.width()), label.height(), "high");
        } else if (rich) {
            // Rich text is measured by the label's own size hint, since its width cannot be taken
            // line by line.
            expect(label, text, label.sizeHint().width(), label.width());
        } else {
            const QFontMetrics metrics(label.font());
            int widest = 0;
            // Plain lines are measured one by one; the widest must fit. For "Short\n" followed by
            // a longer line, that longer line decides.
            for (const QString& line : text.split(QLatin1Char('\n')))
                widest = std::max(widest, metrics.horizontalAdvance(line));
            const int indent = std::max(label.indent(), 0);
            // A negative indent counts as none. The room is the contents rectangle less the margin
            // on both sides and the indent.
            expect(label, text, widest, label.contentsRect().width() - 2 * label.margin() - indent);
        }
    }

    void checkPushButton(const QPushButton& button)
    {
        QStyleOptionButton option = ButtonOption(button);
        // These features can change how much room the style draws around a push button, so they
        // are copied from the button before sizing.
        if (button.autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (button.isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (button.isFlat())
            option.features |= QStyleOptionButton::Flat;
        checkButton(button, QStyle::CT_PushButton, option);
    }

    void checkButton(const QAbstractButton& button, QStyle::ContentsType type, const QStyleOptionButton& option)
    {
        if (!isText(button.text()))
            return;
        // Text, icon and surround together; this sum is compared with the button's whole width.
        const int needed = MnemonicTextWidth(button, button.text()) + IconWidth(button) +
                           Surround(button, type, option);
        expect(button, button.text(), needed, button.width());
    }

    void checkGroupBox(const QGroupBox& group)
    {
        if (!isText(group.title()))
            return;
        QStyleOptionGroupBox option;
        option.initFrom(&group);
        option.text = group.title();
        // The frame and label are the parts the style sizes for a titled box. A checkable box adds
        // its indicator and the gap to the title.
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        int indicator = 0;
        if (group.isCheckable()) {
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
            indicator = group.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &group) +
                        group.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &group);
        }
        // The title is drawn with a blank after it, as the group box sizes it.
        const int needed = MnemonicTextWidth(group, group.title() + QLatin1Char(' ')) + indicator +
                           Surround(group, QStyle::CT_GroupBox, option);
        expect(group, group.title(), needed, group.width());
    }

    void checkTabBar(const QTabBar& bar)
    {
        // Only tabs laid out side by side are measured, since the width of a vertical tab does not
        // follow its text.
        const bool horizontal = bar.shape() == QTabBar::RoundedNorth || bar.shape() == QTabBar::RoundedSouth ||
                                bar.shape() == QTabBar::TriangularNorth || bar.shape() == QTabBar::TriangularSouth;
        if (!horizontal)
            return;
        for (int index = 0; index < bar.count(); ++index) {
            const QString text = bar.tabText(index);
            if (!isText(text))
                continue;
            QStyleOptionTab option;
            option.initFrom(&bar);
            option.text = text;
            option.shape = bar.shape();
            // Each tab also gets the style's horizontal tab padding before its surround is added.
            const int padding = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, &bar);
            const int icon = bar.tabIcon(index).isNull() ? 0 : bar.iconSize().width() + 4;
            const int needed = MnemonicTextWidth(bar, text) + padding + icon +
                               Surround(bar, QStyle::CT_TabBarTab, option);
            // The room is the tab's own rectangle, so a tab the bar has shortened or elided fails
            // here.
            expect(bar, text, needed, bar.tabRect(index).width());
        }
    }

    const std::vector<std::string>& dataWords_;
};

} // namespace

std::vector<UnfitText> UnfitTexts(const QWidget& window, const std::vector<std::string>& dataWords)
{
    Checker checker(dataWords);
    // findChildren searches all descendants. Widgets whose top-level window is another window,
    // such as a dialog parented to this one, are left to that window's own check, and hidden
    // widgets are skipped.
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisible() && control->window() == &window)
            checker.check(*control);
    }
    return std::move(checker.unfit);
}

std::string Describe(const std::vector<UnfitText>& unfit)
{
    std::string lines;
    for (const UnfitText& u : unfit) {
        // One indented line per entry, for example: QPushButton OnlineButton "Go online" needs 80
        // px wide, has 60.
        lines += "  " + u.control + " \"" + u.text + "\" needs " + std::to_string(u.needed) + " px " + u.measure +
                 ", has " + std::to_string(u.room) + "\n";
    }
    return lines;
}
