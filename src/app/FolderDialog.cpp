/*
 * A modal dialog for choosing a working folder. It has a path field with OK, Default and Cancel,
 * plus a hidden search panel (drive list, folder tree, an information-only file list and a network
 * button) that the search button shows and hides. The panel's own OK, Default and Cancel buttons
 * go to the same slots as the top row. Picking a drive or tree node writes that folder into the
 * path field and lists its files. chooseFrom presets the field, runs the dialog and returns the
 * field only on acceptance; ChangeUserPath and ChangeAppDataPath store that result. Text moves
 * between Qt and std::string through Cp1252 conversions.
 */
#include "app/FolderDialog.h"

#include "core/AppState.h"
#include "core/Cp1252.h"
#include "app/FolderChoice.h"
#include "core/Folders.h"
#include "core/MessageDialog.h"
#include "i18n/TranslatorWidget.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QSysInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vamok {

namespace {

QPushButton* AddButton(QWidget* parent, QHBoxLayout* row, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

} // namespace

// message_ starts with the original texts until setMessageSource supplies others; savedCaption_ is
// restored in done.
TwVerzeichnisse::TwVerzeichnisse(QWidget* parent) : QDialog(parent), message_(OriginalMainMessage)
{
    setObjectName("TwVerzeichnisse");
    setWindowTitle(FromCp1252("Bitte Arbeitsverzeichnis w\xE4hlen"));
    savedCaption_ = windowTitle();

    auto* layout = new QVBoxLayout(this);
    auto* pathRow = new QHBoxLayout;
    PathEdit = new QLineEdit(this);
    PathEdit->setObjectName("PathEdit");
    pathRow->addWidget(PathEdit, 1);
    SearchBtn = AddButton(this, pathRow, "SearchBtn", "Durchsuchen..");
    layout->addLayout(pathRow);

    auto* buttonRow = new QHBoxLayout;
    OKBtn = AddButton(this, buttonRow, "OKBtn", "OK");
    DefaultBtn = AddButton(this, buttonRow, "DefaultBtn", "Default");
    CancelBtn = AddButton(this, buttonRow, "CancelBtn", "Abbrechen");
    layout->addLayout(buttonRow);

    // Must run before the connects below, which use OKBtn2, DefaultBtn2, CancelBtn2 and Netbtn1
    // created there.
    buildSearchPanel();
    layout->addWidget(SearchPanel, 1);
    SearchPanel->hide();

    // The tooltip mirrors the field, so a path too long for the field can still be read.
    connect(PathEdit, &QLineEdit::textChanged, PathEdit, &QLineEdit::setToolTip);
    connect(SearchBtn, &QPushButton::clicked, this, &TwVerzeichnisse::SearchBtnClick);
    for (QPushButton* ok : {OKBtn, OKBtn2}) {
        connect(ok, &QPushButton::clicked, this, &TwVerzeichnisse::OKBtnClick);
    }
    for (QPushButton* byDefault : {DefaultBtn, DefaultBtn2}) {
        connect(byDefault, &QPushButton::clicked, this, &TwVerzeichnisse::DefaultBtnClick);
    }
    for (QPushButton* cancel : {CancelBtn, CancelBtn2}) {
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    connect(Netbtn1, &QPushButton::clicked, this, &TwVerzeichnisse::Netbtn1Click);
}

void TwVerzeichnisse::buildSearchPanel()
{
    SearchPanel = new QFrame(this);
    SearchPanel->setObjectName("SearchPanel");
    auto* layout = new QVBoxLayout(SearchPanel);

    DriveComboBox1 = new QComboBox(SearchPanel);
    DriveComboBox1->setObjectName("DriveComboBox1");
    MarkItemsAsData(*DriveComboBox1);
    for (const QFileInfo& drive : QDir::drives()) {
        DriveComboBox1->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
    }
    layout->addWidget(DriveComboBox1);

    auto* lists = new QHBoxLayout;
    folders_ = new QFileSystemModel(this);
    // Lists folders and drives only; setting the root path starts the model on the whole file
    // system.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(SearchPanel);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    DirectoryListBox1->setModel(folders_);
    // Every column but the name is hidden.
    for (int column = 1; column < folders_->columnCount(); ++column) {
        DirectoryListBox1->hideColumn(column);
    }
    DirectoryListBox1->setHeaderHidden(true);
    lists->addWidget(DirectoryListBox1, 1);

    auto* fileColumn = new QVBoxLayout;
    auto* fileLabel = new QLabel("Dateiliste (nur zur Info)", SearchPanel);
    fileLabel->setObjectName("Label1");
    fileColumn->addWidget(fileLabel);
    // Its root is set by showFolderContent when a folder is chosen.
    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    FileListBox1 = new QListView(SearchPanel);
    FileListBox1->setObjectName("FileListBox1");
    FileListBox1->setModel(files_);
    // No selection: the file list only shows what a folder holds.
    FileListBox1->setSelectionMode(QAbstractItemView::NoSelection);
    fileColumn->addWidget(FileListBox1, 1);
    lists->addLayout(fileColumn, 1);
    layout->addLayout(lists, 1);

    auto* row = new QHBoxLayout;
    Netbtn1 = AddButton(SearchPanel, row, "Netbtn1", "Netzwerk");
    row->addStretch(1);
    OKBtn2 = AddButton(SearchPanel, row, "OKBtn2", "OK");
    DefaultBtn2 = AddButton(SearchPanel, row, "DefaultBtn2", "Default");
    CancelBtn2 = AddButton(SearchPanel, row, "CancelBtn2", "Abbrechen");
    layout->addLayout(row);

    // setTreeFolder ignores anything that is not a folder, such as a drive with no medium.
    connect(DriveComboBox1, &QComboBox::textActivated, this,
            [this](const QString& drive) { setTreeFolder(ToCp1252(drive)); });
    // Fires on any change of the current node, including ones made by setTreeFolder, and always
    // overwrites the path field.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                const QString folder = folders_->filePath(current);
                PathEdit->setText(QDir::toNativeSeparators(folder));
                showFolderContent(folder);
            });
}

void TwVerzeichnisse::setMessageSource(MessageText source)
{
    // An empty source falls back to the original texts.
    message_ = source ? std::move(source) : MessageText(OriginalMainMessage);
}

std::string TwVerzeichnisse::path() const
{
    return ToCp1252(PathEdit->text());
}

void TwVerzeichnisse::setPath(const std::string& folder)
{
    PathEdit->setText(FromCp1252(folder));
}

void TwVerzeichnisse::setTreeFolder(const std::string& folder)
{
    const QString path = FromCp1252(folder);
    // A missing path or a non-folder leaves the tree and file list as they were.
    if (!QFileInfo(path).isDir()) {
        return;
    }
    const QModelIndex index = folders_->index(path);
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
    showFolderContent(path);
}

// The text is set, the tree moves to TreeStartFolder's result, and then the text is set again.
// Returns nothing when the dialog is cancelled.
std::optional<std::string> TwVerzeichnisse::chooseFrom(const std::string& folder)
{
    setPath(folder);
    setTreeFolder(TreeStartFolder(folder));
    setPath(folder); // the tree's selection must not replace the text
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return path();
}

bool TwVerzeichnisse::ChangeUserPath()
{
    const std::optional<std::string> chosen = chooseFrom(UserFolder());
    if (chosen) {
        AdoptChosenUserPath(*chosen);
    }
    return chosen.has_value();
}

bool TwVerzeichnisse::ChangeAppDataPath()
{
    const std::optional<std::string> chosen = chooseFrom(App().AppDataPath);
    if (chosen) {
        App().AppDataPath = *chosen;
    }
    return chosen.has_value();
}

void TwVerzeichnisse::showFolderContent(const QString& folder)
{
    FileListBox1->setRootIndex(files_->setRootPath(folder));
}

void TwVerzeichnisse::OKBtnClick()
{
    // The field is rewritten with folder after ConfirmFolder, whichever way it ends.
    std::string folder = path();
    const bool ok = ConfirmFolder(
        folder, message_,
        [this](const std::string& text, const std::string& caption) { return AskYesNo(this, text, caption); },
        [this](const std::string& text, const std::string& caption) { ShowMessageBox(this, text, caption); });
    setPath(folder);
    // A refused folder rejects the dialog rather than keeping it open, so chooseFrom returns
    // nothing.
    if (ok) {
        accept();
    } else {
        reject();
    }
}

// Fills the field only; the dialog stays open.
void TwVerzeichnisse::DefaultBtnClick()
{
    setPath(DefaultUserFolder());
}

void TwVerzeichnisse::SearchBtnClick()
{
    SearchPanel->setVisible(!SearchPanel->isVisible());
}

void TwVerzeichnisse::Netbtn1Click()
{
    // An empty result means the choice was cancelled. A result equal to the machine's host name is
    // ignored as well.
    const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), QDir::rootPath());
    if (chosen.isEmpty() || chosen == QSysInfo::machineHostName()) {
        return;
    }
    PathEdit->setText(QDir::toNativeSeparators(chosen));
    // The field keeps the chosen text even when setTreeFolder cannot show it as a folder.
    setTreeFolder(ToCp1252(QDir::toNativeSeparators(chosen)));
}

// Every way of closing passes here, so the caption and the Default button are back to normal for
// the next use.
void TwVerzeichnisse::done(int result)
{
    setWindowTitle(savedCaption_);
    DefaultBtn->setVisible(true);
    QDialog::done(result);
}

} // namespace vamok
