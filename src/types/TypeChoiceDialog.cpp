/*
 * A modal dialog lists the type names to be sent, lets the user remove the ones that may go, and
 * hands the remaining list back. Execute fills the list from TypesToSend over the used and row
 * types, runs the dialog, and on acceptance returns Entries. Each selection asks TypeUseOf about
 * the picked name. When removal is refused, one of two hidden note lists is shown in a side panel;
 * otherwise the remove button is enabled. rowTypes_ is kept from Fill so that later selections can
 * be checked.
 */
#include "types/TypeChoiceDialog.h"

#include "core/Cp1252.h"
#include "i18n/TranslatorWidget.h"
#include "types/TAPDef.h"
#include "types/TypeChoice.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vamok {

namespace {

// Index of the empty entry among the six Hinweis lines. ToSendClick writes the rows that use the
// type into it, so the note's text reads around that inserted line.
constexpr int kRowsLine = 2; // the third line of `Hinweis`

// Builds a static multi-line note as a hidden list that cannot take focus, one CP1252-converted
// item per line, so that single lines can later be replaced by index.
QListWidget* NoteList(const char* name, std::initializer_list<const char*> lines, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const char* line : lines)
        list->addItem(FromCp1252(line));
    list->setFocusPolicy(Qt::NoFocus);
    list->hide();
    return list;
}

} // namespace

TAPTWahl::TAPTWahl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("APTWahl"));
    setWindowTitle(QStringLiteral("Arbeitsplatzdefinitionen"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Verwendete Arbeitsplatzdefinitionen:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(Label1, 0, 0, 1, 3);
    ToSend = new QListWidget(this);
    ToSend->setObjectName(QStringLiteral("ToSend"));
    MarkItemsAsData(*ToSend);
    grid->addWidget(ToSend, 1, 0, 1, 2);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* notes = new QVBoxLayout(Panel1);
    Hinweis = NoteList("Hinweis", {"Arbeitsplatzdefinition", "wird von Messreihe(n)", "", "verwendet und kann",
                                   "daher nicht", "entfernt werden."}, Panel1);
    Hinweis2 = NoteList("Hinweis2", {"Arbeitsplatzdefinition", "\"VAM\" kann nicht", "entfernt werden."}, Panel1);
    notes->addWidget(Hinweis);
    notes->addWidget(Hinweis2);
    // The panel stays hidden until a selected entry turns out not to be removable.
    Panel1->hide();
    grid->addWidget(Panel1, 1, 2);

    Loeschen = new QPushButton(QStringLiteral("Entfernen"), this);
    Loeschen->setObjectName(QStringLiteral("Loeschen"));
    // Starts disabled; only ToSendClick enables it, for a removable selection.
    Loeschen->setEnabled(false);
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setDefault(true);
    Abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    grid->addWidget(Loeschen, 2, 0);
    grid->addWidget(Ok, 2, 1);
    grid->addWidget(Abbruch, 2, 2);

    // The row argument is dropped because ToSendClick reads currentItem itself; when the list
    // empties, the row becomes -1 and the null item makes the handler return early.
    connect(ToSend, &QListWidget::currentRowChanged, this, [this] { ToSendClick(); });
    connect(Loeschen, &QPushButton::clicked, this, &TAPTWahl::LoeschenClick);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Abbruch, &QPushButton::clicked, this, &QDialog::reject);
}

void TAPTWahl::Fill(const std::vector<std::string>& usedTypes, const std::vector<std::string>& rowTypes)
{
    // Kept for the ToSendClick lookups. The notes, panel and button are reset so nothing from a
    // previous run shows.
    rowTypes_ = rowTypes;
    Hinweis->hide();
    Hinweis2->hide();
    Panel1->hide();
    Loeschen->setEnabled(false);
    ToSend->clear();
    for (const std::string& name : TypesToSend(usedTypes, rowTypes))
        ToSend->addItem(FromCp1252(name));
}

void TAPTWahl::ToSendClick()
{
    const QListWidgetItem* item = ToSend->currentItem();
    if (!item)
        return;
    // The display text is converted back to CP1252 so it matches the stored row type names.
    const TypeUse use = TypeUseOf(ToCp1252(item->text()), rowTypes_);
    Hinweis->setVisible(!use.predefined);
    Hinweis2->setVisible(use.predefined);
    // Only the non-predefined note carries the rows line; the other note has fixed text.
    if (!use.predefined)
        Hinweis->item(kRowsLine)->setText(FromCp1252(use.rows));
    Panel1->setVisible(!use.Removable());
    Loeschen->setEnabled(use.Removable());
}

void TAPTWahl::LoeschenClick()
{
    // takeItem detaches the item and hands over ownership, so it must be deleted here. With no
    // current row, takeItem(-1) returns null and the delete does nothing.
    delete ToSend->takeItem(ToSend->currentRow());
}

std::vector<std::string> TAPTWahl::Entries() const
{
    std::vector<std::string> entries;
    for (int i = 0; i < ToSend->count(); ++i)
        entries.push_back(ToCp1252(ToSend->item(i)->text()));
    return entries;
}

// usedTypes is replaced only on acceptance. On cancel it is left untouched and false is returned.
bool TAPTWahl::Execute(std::vector<std::string>& usedTypes, const std::vector<std::string>& rowTypes)
{
    Fill(usedTypes, rowTypes);
    if (exec() != QDialog::Accepted)
        return false;
    usedTypes = Entries();
    return true;
}

} // namespace vamok
