/*
 * Translates a window's visible texts by walking its object tree. Each title, tooltip, caption,
 * list item, status panel, grid title and tab page is passed to a WindowTexts lookup, keyed under
 * the window class name or the control's object name. A text is written back only when the lookup
 * returns something different. The lookup sees CP1252 with CRLF line ends, which is converted back
 * to Qt form with LF. TranslateAllWindows first asks the language engine to start a translation
 * and TranslateWindow asks whether to skip the window; both install message boxes first when none
 * are set.
 */
#include "i18n/TranslatorWidget.h"

#include "core/Cp1252.h"
#include "core/MessageDialog.h"
#include "i18n/LanguageEngine.h"
#include "i18n/LanguageText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace vamok {

namespace {

std::string ToText(const QString& text)
{
    QString lines = text;
    // CRLF is folded to LF first so existing pairs are not doubled: "a\r\nb\nc" becomes
    // "a\r\nb\r\nc".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\n', QStringLiteral("\r\n"));
    return ToCp1252(lines);
}

QString ToQt(const std::string& text)
{
    // The reverse of ToText, so a round trip of an unchanged text gives back the Qt string.
    return FromCp1252(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string NameOf(const QObject& object) { return ToCp1252(object.objectName()); }

// Qt's own parts of a composite control carry names starting with "qt_".
bool IsNamed(const QObject& object)
{
    const QString name = object.objectName();
    return !name.isEmpty() && !name.startsWith(QStringLiteral("qt_"));
}

// Controls whose inner parts are no controls of the window.
bool IsLeaf(const QObject& object)
{
    return qobject_cast<const QComboBox*>(&object) || qobject_cast<const QAbstractItemView*>(&object) ||
           qobject_cast<const QAbstractSpinBox*>(&object) || qobject_cast<const QLineEdit*>(&object) ||
           qobject_cast<const QStatusBar*>(&object) || qobject_cast<const QScrollBar*>(&object) ||
           qobject_cast<const QTabBar*>(&object);
}

// The property that marks a list whose items are data, not texts.
constexpr const char* kItemsAreData = "vamokItemsAreData";

// An unset property converts to false, so lists are translated unless MarkItemsAsData was called.
bool ItemsAreData(const QWidget& list) { return list.property(kItemsAreData).toBool(); }

// One walker serves one window pass and writes through the WindowTexts it was given.
class Walker {
public:
    explicit Walker(WindowTexts& texts) : texts_(texts) {}

    void translate(QWidget& window)
    {
        const std::string name = WindowClassName(window);
        // The window title is keyed under the class name, not the object name, so every instance
        // of a window class shares its texts.
        pass(PropertyKey(name, "Caption"), window.windowTitle(), [&](const QString& t) { window.setWindowTitle(t); });
        hint(name, window);
        children(window);
    }

private:
    template <class Set>
    void pass(const std::string& key, const QString& current, Set set)
    {
        // The comparison is on the converted forms, so a text that differs only in line ends does
        // not count as a change.
        const std::string before = ToText(current);
        const std::string after = texts_.text(key, before);
        if (after != before) {
            set(ToQt(after));
        }
    }

    void hint(const std::string& name, QWidget& widget)
    {
        pass(PropertyKey(name, "Hint"), widget.toolTip(), [&](const QString& t) { widget.setToolTip(t); });
    }

    void children(QObject& parent)
    {
        for (QObject* child : parent.children()) {
            const auto* widget = qobject_cast<QWidget*>(child);
            // Child windows are translated in their own pass; menus are exempt because Qt makes
            // them windows although they belong to this one.
            if (widget && widget->isWindow() && !qobject_cast<QMenu*>(child)) {
                continue; // another window, with its own section
            }
            // Unnamed objects and Qt's own parts are not translated, but their children are still
            // walked.
            if (IsNamed(*child)) {
                control(*child, NameOf(*child));
            }
            // A named container is translated and then searched; leaf controls are translated but
            // their inner parts are not.
            if (!IsLeaf(*child)) {
                children(*child);
            }
        }
    }

    void control(QObject& object, const std::string& name)
    {
        // The checks run in this order and only the first match is used; objects of other types
        // get no texts.
        if (auto* menu = qobject_cast<QMenu*>(&object)) {
            action(*menu->menuAction(), name);
        } else if (auto* item = qobject_cast<QAction*>(&object)) {
            action(*item, name);
        } else if (auto* label = qobject_cast<QLabel*>(&object)) {
            pass(PropertyKey(name, "Caption"), label->text(), [&](const QString& t) { label->setText(t); });
            hint(name, *label);
        } else if (auto* button = qobject_cast<QAbstractButton*>(&object)) {
            pass(PropertyKey(name, "Caption"), button->text(), [&](const QString& t) { button->setText(t); });
            hint(name, *button);
        } else if (auto* edit = qobject_cast<QLineEdit*>(&object)) {
            pass(PropertyKey(name, "Text"), edit->text(), [&](const QString& t) { edit->setText(t); });
            hint(name, *edit);
        } else if (auto* group = qobject_cast<QGroupBox*>(&object)) {
            pass(PropertyKey(name, "Caption"), group->title(), [&](const QString& t) { group->setTitle(t); });
            hint(name, *group);
        } else if (auto* list = qobject_cast<QListWidget*>(&object)) {
            listBox(*list, name);
        } else if (auto* combo = qobject_cast<QComboBox*>(&object)) {
            comboBox(*combo, name);
        } else if (auto* bar = qobject_cast<QStatusBar*>(&object)) {
            statusBar(*bar, name);
        } else if (auto* grid = qobject_cast<QTableWidget*>(&object)) {
            table(*grid, name);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(&object)) {
            tabPages(*tabs);
        } else if (auto* scroll = qobject_cast<QScrollBar*>(&object)) {
            // A scroll bar's hint is only recorded with the texts, never set back.
            texts_.recordOnly(PropertyKey(name, "Hint"), ToText(scroll->toolTip()));
        }
    }

    void action(QAction& item, const std::string& name)
    {
        pass(PropertyKey(name, "Caption"), item.text(), [&](const QString& t) { item.setText(t); });
        // An action's hint is its status tip, not its tooltip.
        pass(PropertyKey(name, "Hint"), item.statusTip(), [&](const QString& t) { item.setStatusTip(t); });
    }

    // The hint of a list decides whether its items are translated.
    bool listHint(QWidget& widget, const std::string& name)
    {
        // The lookup may clear this while answering the hint, which stops the list's items being
        // translated.
        bool translateItems = true;
        const std::string before = ToText(widget.toolTip());
        const std::string after = texts_.listHint(name, before, translateItems);
        if (after != before) {
            widget.setToolTip(ToQt(after));
        }
        return translateItems;
    }

    void listBox(QListWidget& list, const std::string& name)
    {
        // Items are left alone when either the hint lookup or the data property says so.
        if (!listHint(list, name) || ItemsAreData(list)) {
            return;
        }
        for (int i = 0; i < list.count(); ++i) {
            QListWidgetItem* item = list.item(i);
            pass(IndexedKey(name, "Items", static_cast<std::size_t>(i)), item->text(),
                 [&](const QString& t) { item->setText(t); });
        }
    }

    void comboBox(QComboBox& combo, const std::string& name)
    {
        if (!listHint(combo, name) || ItemsAreData(combo)) {
            return;
        }
        // The edit text is looked up first but set last: renaming the
        // current item would overwrite it.
        QString editText = combo.currentText();
        if (combo.isEditable()) {
            // Only captures the translated edit text; it is applied after the items.
            pass(PropertyKey(name, "Text"), editText, [&](const QString& t) { editText = t; });
        }
        for (int i = 0; i < combo.count(); ++i) {
            pass(IndexedKey(name, "Items", static_cast<std::size_t>(i)), combo.itemText(i),
                 [&](const QString& t) { combo.setItemText(i, t); });
        }
        if (combo.isEditable()) {
            combo.setEditText(editText);
        }
    }

    void statusBar(QStatusBar& bar, const std::string& name)
    {
        std::size_t panel = 0;
        for (QObject* child : bar.children()) {
            if (auto* label = qobject_cast<QLabel*>(child)) {
                // Only label children count as panels, numbered in child order, so other widgets
                // in the bar do not shift the indexes.
                pass(IndexedKey(name, "Panels", panel++), label->text(), [&](const QString& t) { label->setText(t); });
            }
        }
        hint(name, bar);
    }

    // Walked as the string grid it stands for, whose row 0 holds the column
    // titles: the header when the grid shows one, else its first item row.
    void table(QTableWidget& grid, const std::string& name)
    {
        // With the header hidden, item row 0 holds the titles; with it shown, the header is row 0
        // and item rows move down one.
        const bool titlesInItems = !grid.horizontalHeader()->isVisibleTo(&grid);
        // Three item rows under a visible header give four grid rows: grid row 1 is item row 0.
        const int rows = titlesInItems ? grid.rowCount() : grid.rowCount() + 1;
        auto cell = [&](int r, int c) {
            if (titlesInItems)
                return grid.item(r, c);
            return r == 0 ? grid.horizontalHeaderItem(c) : grid.item(r - 1, c);
        };
        for (int r = 0; r < rows; ++r) {
            QTableWidgetItem* first = cell(r, 0);
            // First-column cells that IsWholeNumber accepts keep their text; other row titles are
            // translated.
            if (first && !IsWholeNumber(ToText(first->text()))) {
                pass(IndexedKey(name, "row", static_cast<std::size_t>(r)), first->text(),
                     [&](const QString& t) { first->setText(t); });
            }
        }
        for (int c = 0; c < grid.columnCount(); ++c) {
            // Column titles come from grid row 0, the header or the first item row as decided
            // above.
            if (QTableWidgetItem* title = cell(0, c)) {
                pass(IndexedKey(name, "col", static_cast<std::size_t>(c)), title->text(),
                     [&](const QString& t) { title->setText(t); });
            }
        }
        hint(name, grid);
    }

    void tabPages(QTabWidget& tabs)
    {
        for (int i = 0; i < tabs.count(); ++i) {
            const QWidget* page = tabs.widget(i);
            // Pages without their own name keep their tab texts.
            if (!IsNamed(*page)) {
                continue;
            }
            const std::string key = IndexedKey(NameOf(*page), "Pages", static_cast<std::size_t>(i));
            pass(key + ".Caption", tabs.tabText(i), [&](const QString& t) { tabs.setTabText(i, t); });
            pass(key + ".Hint", tabs.tabToolTip(i), [&](const QString& t) { tabs.setTabToolTip(i, t); });
        }
    }

    WindowTexts& texts_;
};

void InstallMessageBoxes()
{
    // Leaves a message-box function that is already set in place.
    if (!Language().showMessage) {
        Language().showMessage = MessageBoxesOver(nullptr);
    }
}

} // namespace

void MarkItemsAsData(QWidget& list) { list.setProperty(kItemsAreData, true); }

std::string WindowClassName(const QWidget& window)
{
    std::string name = window.metaObject()->className();
    // Strips the namespace: "vamok::MainWindow" gives "MainWindow".
    const std::size_t scope = name.rfind("::");
    if (scope != std::string::npos) {
        name.erase(0, scope + 2);
    }
    // A window class without its own meta object reports Qt's base class;
    // its objectName then names it.
    if (name.starts_with('Q') && !window.objectName().isEmpty()) {
        // A plain QDialog named "AboutBox" gives "AboutBox"; without an object name the Qt class
        // name stays.
        return NameOf(window);
    }
    return name;
}

void TranslateAllWindows(const std::vector<QWidget*>& windows)
{
    InstallMessageBoxes();
    // When the engine declines to start, no window is touched; null entries in the list are
    // skipped.
    if (!Language().startTranslation()) {
        return;
    }
    for (QWidget* window : windows) {
        if (window) {
            TranslateWindow(*window);
        }
    }
}

void TranslateWindow(QWidget& window)
{
    InstallMessageBoxes();
    const WindowPass pass = Language().startWindow(WindowClassName(window));
    // Skip leaves the window as it is; any other answer drives the walk through WindowTexts.
    if (pass == WindowPass::Skip) {
        return;
    }
    WindowTexts texts(Language(), pass);
    Walker(texts).translate(window);
}

} // namespace vamok
