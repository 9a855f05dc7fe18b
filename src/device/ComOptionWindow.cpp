/*
 * Holds the settings window where the user picks the instrument link, a serial port or device
 * path, demo mode and the working and app-data folders. The constructor builds the widgets.
 * FormShow reloads them from App() each time the window is shown, and Button1Click writes the
 * choice back to App(), reopens the port through link_ and stores the settings. The search and
 * check buttons rebuild the port list, then run a probe inside InstrumentDialogue::Run while
 * Busy() shows progress. The hooks in links_ are optional and are tested before each use. Message
 * texts come from the hidden Lang list by position.
 */
#include "device/ComOptionWindow.h"

#include "core/AppState.h"
#include "core/ConnectionSettings.h"
#include "core/Cp1252.h"
#include "device/DemoLink.h"
#include "device/TAPSend.h"
#include "device/UsbBridge.h"
#include "i18n/TranslatorWidget.h"
#include "live/InstrumentDialogue.h"
#include "live/PresencePoller.h"
#include "measure/BusyState.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vamok {

namespace {

// Positions in the array returned by Texts(); Message uses them to pick either the message text or
// its caption.
enum Text {
    TextCannotOpen = 0,
    TextHint = 1,
    TextAttention = 13,
};

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <typename W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Returns the line edit and button through the reference parameters so the caller keeps pointers
// to them; the edit is read-only, so a path changes only through the button's hook.
QGroupBox* PathGroup(QWidget* parent, const char* name, const QString& title, QLineEdit*& edit,
                     const char* editName, QPushButton*& button, const char* buttonName)
{
    auto* box = Named(new QGroupBox(title, parent), name);
    auto* layout = new QVBoxLayout(box);
    edit = Named(new QLineEdit(box), editName);
    edit->setReadOnly(true);
    button = Named(new QPushButton(QStringLiteral("\u00C4ndern"), box), buttonName);
    layout->addWidget(edit);
    layout->addWidget(button);
    return box;
}

// Copies the text into the tooltip too, so a long path cut off by the field width can still be
// read in full.
void SetPathText(QLineEdit* edit, const std::string& path)
{
    edit->setText(FromCp1252(path));
    edit->setToolTip(edit->text());
}

} // namespace

// portSource_ starts as PresentComPorts, so the constructor's RebuildPortList already lists the
// ports found on the system.
TComOption::TComOption(TAPSend& link, QWidget* parent) : QWidget(parent), link_(link), portSource_(PresentComPorts)
{
    setObjectName(QStringLiteral("ComOption"));
    setWindowTitle(App().ClearDialogCaptions ? QString() : QStringLiteral("Einstellungen"));
    // Only the title hint is kept after CustomizeWindowHint, which turns off the platform's
    // default title-bar buttons; the window stays above the main window.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    VAMOKRixCom = Named(new QRadioButton(QStringLiteral("VAMOK rix"), this), "VAMOKRixCom");
    VentiqCom = Named(new QRadioButton(QStringLiteral("Ventiq"), this), "VentiqCom");
    ShowVAMOKrix = Named(new QPushButton(QStringLiteral("Angeschlossene Ger\u00E4te"), this), "ShowVAMOKrix");
    UseVAMOKAltarim = Named(new QRadioButton(QStringLiteral("VAMOK altarim"), this), "UseVAMOKAltarim");
    ComBox = Named(new QComboBox(this), "ComBox");
    MarkItemsAsData(*ComBox);
    DevicePathEdit = Named(new QLineEdit(this), "DevicePathEdit");
    DevicePathEdit->setPlaceholderText(QStringLiteral("/dev/tty..."));
    SearchVamok = Named(new QPushButton(QStringLiteral("Vamok suchen"), this), "SearchVamok");
    SearchGlobe = Named(new QPushButton(QStringLiteral("Quadrovan suchen"), this), "SearchGlobe");
    VAMOKCom = Named(new QRadioButton(QStringLiteral("VAMOK"), this), "VAMOKCom");
    GlobeCom = Named(new QRadioButton(QStringLiteral("Quadrovan"), this), "GlobeCom");
    CheckCom = Named(new QPushButton(QStringLiteral("Schnittstellen-Check"), this), "CheckCom");
    DemoCom = Named(new QCheckBox(QStringLiteral("Demo-Ger\u00E4t"), this), "DemoCom");
    PathBox = PathGroup(this, "PathBox", QStringLiteral("Arbeits-Verzeichnis"), PathEdit, "PathEdit",
                        ChangeUserPath, "ChangeUserPath");
    AppDataBox = PathGroup(this, "AppDataBox", QStringLiteral("Anwendungsdaten"), AppDataPathEdit,
                           "AppDataPathEdit", ChangeAppdataPath, "ChangeAppdataPath");
    AppDataBox->hide();
    Sprache = Named(new QPushButton(QStringLiteral("Sprache"), this), "Sprache");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Ok"), this), "BitBtn2");
    BitBtn2->setDefault(true);

    // Two choices: the model family, and under the altarim the plain
    // instrument or the gateway.
    auto* family = new QButtonGroup(this);
    // Two separate groups keep each set exclusive on its own, so picking a family does not clear
    // the plain-or-gateway choice.
    for (QRadioButton* r : {VAMOKRixCom, VentiqCom, UseVAMOKAltarim})
        family->addButton(r);
    auto* gateway = new QButtonGroup(this);
    gateway->addButton(VAMOKCom);
    gateway->addButton(GlobeCom);

    for (QWidget* w : std::initializer_list<QWidget*>{VAMOKRixCom, VentiqCom, ShowVAMOKrix, UseVAMOKAltarim, ComBox,
                                                      DevicePathEdit, SearchVamok, SearchGlobe, VAMOKCom, GlobeCom,
                                                      CheckCom, DemoCom, PathBox, AppDataBox, Sprache, BitBtn2})
        layout->addWidget(w);

    // The hidden list holds every message text: the discovery texts first, then the access texts.
    // Texts() and AccessMessageTexts() read them by row, so this order must not change.
    Lang = Named(new QListWidget(this), "Lang");
    for (const auto& t : DefaultDiscoveryTexts())
        Lang->addItem(FromCp1252(t));
    for (const auto& t : DefaultAccessTexts())
        Lang->addItem(FromCp1252(t));
    Lang->hide();

    // Each radio reacts both to clicks and, through the event filter, to keyboard or mouse focus;
    // both paths end in EnterRadio.
    for (QRadioButton* r : {VAMOKRixCom, VentiqCom, UseVAMOKAltarim, VAMOKCom, GlobeCom}) {
        r->installEventFilter(this);
        connect(r, &QRadioButton::clicked, this, [this, r] {
            // Any sender that is not one of the first four radios is taken as GlobeCom.
            const LinkRadio which = r == VAMOKRixCom ? LinkRadio::Rix
                                    : r == VentiqCom ? LinkRadio::Ventiq
                                    : r == UseVAMOKAltarim ? LinkRadio::Altarim
                                    : r == VAMOKCom ? LinkRadio::PlainVamok
                                                    : LinkRadio::Globe;
            EnterRadio(which);
        });
    }
    connect(SearchVamok, &QPushButton::clicked, this, &TComOption::SearchVamokClick);
    connect(SearchGlobe, &QPushButton::clicked, this, &TComOption::SearchGlobeClick);
    connect(CheckCom, &QPushButton::clicked, this, &TComOption::CheckComClick);
    connect(ShowVAMOKrix, &QPushButton::clicked, this, &TComOption::ShowVAMOKrixClick);
    connect(Sprache, &QPushButton::clicked, this, &TComOption::SpracheClick);
    connect(ChangeUserPath, &QPushButton::clicked, this, &TComOption::ChangeUserPathClick);
    connect(ChangeAppdataPath, &QPushButton::clicked, this, &TComOption::ChangeAppdataPathClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TComOption::Button1Click);

    // RebuildPortList makes the combo editable, so setting "COM1" afterwards works even when no
    // such port is listed. The width is fixed only after every widget is added, so it follows the
    // full size hint.
    RebuildPortList();
    ShowRadios(LinkRadios{});
    ComBox->setCurrentText(QStringLiteral("COM1"));
    setFixedWidth(sizeHint().width());
}

void TComOption::setLinks(ComOptionLinks links) { links_ = std::move(links); }

// Rebuilds at once so the combo matches the new source; an empty function yields an empty list
// (see RebuildPortList).
void TComOption::SetPortSource(std::function<std::vector<SerialCandidate>()> source)
{
    portSource_ = std::move(source);
    RebuildPortList();
}

// Copies at most kDiscoveryTextCount rows. If Lang has fewer rows, the remaining entries keep what
// DiscoveryTexts default-constructs to, unlike AccessMessageTexts, which falls back to the default
// texts.
DiscoveryTexts TComOption::Texts() const
{
    DiscoveryTexts t;
    for (int k = 0; k < kDiscoveryTextCount && k < Lang->count(); ++k)
        t[static_cast<std::size_t>(k)] = ToCp1252(Lang->item(k)->text());
    return t;
}

AccessTexts TComOption::AccessMessageTexts() const
{
    AccessTexts t = DefaultAccessTexts();
    // Access text k sits at row kDiscoveryTextCount + k. For example, with 20 discovery texts,
    // access text 2 is row 22.
    for (int k = 0; k < kAccessTextCount && kDiscoveryTextCount + k < Lang->count(); ++k)
        t[static_cast<std::size_t>(k)] = ToCp1252(Lang->item(kDiscoveryTextCount + k)->text());
    return t;
}

// Uses the links_.show hook when one is set, so the owner decides how messages appear; otherwise
// it opens a Qt information box over this window.
void TComOption::Message(const std::string& text, int captionIndex)
{
    const std::string caption = Texts()[static_cast<std::size_t>(captionIndex)];
    if (links_.show)
        links_.show(text, caption);
    else
        QMessageBox::information(this, FromCp1252(caption), FromCp1252(text));
}

void TComOption::Message(int textIndex, int captionIndex)
{
    Message(Texts()[static_cast<std::size_t>(textIndex)], captionIndex);
}

// Keeps the typed or selected text across clear(), which would otherwise wipe it, and keeps the
// combo editable so a port name that is not in the list survives.
void TComOption::RebuildPortList()
{
    ports_ = portSource_ ? portSource_() : std::vector<SerialCandidate>{};
    const QString text = ComBox->currentText();
    ComBox->clear();
    for (const auto& p : ports_)
        ComBox->addItem(FromCp1252(p.Name));
    ComBox->setEditable(true);
    ComBox->setCurrentText(text);
}

std::vector<std::string> TComOption::ListedPorts() const
{
    std::vector<std::string> names;
    for (int k = 0; k < ComBox->count(); ++k)
        names.push_back(ToCp1252(ComBox->itemText(k)));
    return names;
}

// Relies on ports_ being current; RunProbe rebuilds the list just before calling this.
std::vector<SerialCandidate> TComOption::Candidates() const
{
    return SearchCandidates(ports_, ToCp1252(DevicePathEdit->text().trimmed()));
}

// The form is filled before the base class shows it, so the window never appears with stale
// values.
void TComOption::showEvent(QShowEvent* event)
{
    FormShow();
    QWidget::showEvent(event);
}

// Runs on every show and overwrites any edits that were not confirmed with Ok. PathEdit is
// refreshed only when a user path is set; otherwise it keeps its previous text.
void TComOption::FormShow()
{
    RebuildPortList();
    if (App().UserPathSet)
        SetPathText(PathEdit, App().UserPath);
    SetPathText(AppDataPathEdit, App().AppDataPath);
    if (links_.languageCaption)
        Sprache->setText(FromCp1252(links_.languageCaption()));
    const LinkRadios radios = RadiosFromFlags(App());
    ShowRadios(radios);
    DemoCom->setChecked(App().DemoMode);
    DevicePathEdit->setText(FromCp1252(App().ComPortPath));
    // Builds the combo text from the stored number, e.g. 3 becomes "COM3".
    ComBox->setCurrentText(QStringLiteral("COM%1").arg(App().ComPortNumber));
    // Centres the window on the primary screen; with no screen the position stays as it is.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

LinkRadios TComOption::Radios() const
{
    LinkRadios r;
    r.Rix = VAMOKRixCom->isChecked();
    r.Ventiq = VentiqCom->isChecked();
    r.Altarim = UseVAMOKAltarim->isChecked();
    r.PlainVamok = VAMOKCom->isChecked();
    r.Globe = GlobeCom->isChecked();
    return r;
}

// EnablingFor decides from the checked state; all serial controls, including the gateway radios,
// are enabled or disabled together.
void TComOption::ShowRadios(const LinkRadios& r)
{
    VAMOKRixCom->setChecked(r.Rix);
    VentiqCom->setChecked(r.Ventiq);
    UseVAMOKAltarim->setChecked(r.Altarim);
    VAMOKCom->setChecked(r.PlainVamok);
    GlobeCom->setChecked(r.Globe);
    const LinkEnabling e = EnablingFor(r);
    for (QWidget* w : std::initializer_list<QWidget*>{ComBox, DevicePathEdit, SearchVamok, SearchGlobe, VAMOKCom,
                                                      GlobeCom, CheckCom})
        w->setEnabled(e.SerialControls);
    ShowVAMOKrix->setEnabled(e.ShowDevices);
}

// ConfigureModel reads VentiqMode and UsbMode from App(), so those flags must already match the
// choice; Button1Click calls FlagsFromRadios first for this reason.
void TComOption::ApplyLinkChoice(const LinkRadios& radios)
{
    ShowRadios(radios);
    link_.Bridge().ConfigureModel(App().VentiqMode, App().UsbMode);
}

// Hands the current checked state and the radio just entered to the free function
// vamok::EnterRadio, then shows and applies the set it returns.
void TComOption::EnterRadio(LinkRadio radio) { ApplyLinkChoice(vamok::EnterRadio(Radios(), radio, App())); }

bool TComOption::eventFilter(QObject* watched, QEvent* event)
{
    // The radio buttons act when the user enters them, not only when
    // clicked; the window getting active again changes nothing.
    const auto userEntered = [event] {
        // The cast is only reached for FocusIn events, because the && below tests the type before
        // calling this lambda.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
               reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    };
    // Focus from reactivating the window or from popups has other reasons and is ignored here.
    if (event->type() == QEvent::FocusIn && userEntered()) {
        if (watched == VAMOKRixCom)
            EnterRadio(LinkRadio::Rix);
        else if (watched == VentiqCom)
            EnterRadio(LinkRadio::Ventiq);
        else if (watched == UseVAMOKAltarim)
            EnterRadio(LinkRadio::Altarim);
        else if (watched == VAMOKCom)
            EnterRadio(LinkRadio::PlainVamok);
        else if (watched == GlobeCom)
            EnterRadio(LinkRadio::Globe);
    }
    // The event is never consumed, so the radios still get their normal focus handling.
    return QWidget::eventFilter(watched, event);
}

void TComOption::RunProbe(const std::function<void(const std::vector<SerialCandidate>&, const ProbeProgress&)>& probe)
{
    RebuildPortList();
    const std::vector<SerialCandidate> candidates = Candidates();
    // The candidates are captured by value. When Run answers Refused, the user hears only a beep.
    const auto start = InstrumentDialogue::Run([this, candidates, probe] {
        BusyState& busy = Busy();
        busy.OperationStarted();
        // The upper bound is at least 1, so an empty candidate list does not give a 0..0 range.
        busy.SetRange(0, std::max(1, static_cast<int>(candidates.size())));
        busy.SetPosition(0);
        busy.SetNumber("COM..");
        // Example: a busy window 120 pixels high with this window at y=50 moves this window to
        // y=120 and the busy window to y=0.
        if (QWidget* w = links_.busyWindow) {
            // The busy window sits directly above this window.
            if (y() < w->frameGeometry().height())
                move(x(), w->frameGeometry().height());
            w->move(x(), y() - w->frameGeometry().height());
        }
        busy.Show();
        // Each progress report moves the bar to the candidate's index and shows its name.
        probe(candidates, [&busy](int index, const std::string& name) {
            busy.SetPosition(index);
            busy.SetNumber(name);
        });
        busy.Close();
    });
    if (start == InstrumentDialogue::Start::Refused)
        QApplication::beep();
}

// The bridge list is refreshed after the serial checks and before the bridge check, so the report
// covers the devices present now; the serial and bridge results go out in one message.
void TComOption::CheckComClick()
{
    RunProbe([this](const std::vector<SerialCandidate>& candidates, const ProbeProgress& progress) {
        PortCheck check = CheckPorts(link_, candidates, progress);
        link_.Bridge().Refresh();
        check.Bridges = CheckBridges(link_.Bridge().Entries());
        Message(PortCheckMessage(check, Texts(), AccessMessageTexts()), TextAttention);
    });
}

// Selects the plain VAMOK radio first so the link is configured for that model before probing. A
// device found with a number above 0 is put in the combo by name; otherwise its device path goes
// into the path field. A port that cannot be opened shows the cannot-open hint, and the string
// passed to that callback is ignored.
void TComOption::SearchVamokClick()
{
    EnterRadio(LinkRadio::PlainVamok);
    RunProbe([this](const std::vector<SerialCandidate>& candidates, const ProbeProgress& progress) {
        const SearchResult result = SearchInstrument(link_, SearchKind::Vamok, candidates, progress,
                                                     [this](const std::string&) { Message(TextCannotOpen, TextHint); });
        if (result.Found)
            (result.Found->Number > 0 ? ComBox->setCurrentText(FromCp1252(result.Found->Name))
                                      : DevicePathEdit->setText(FromCp1252(result.Found->DevicePath)));
        Message(SearchMessage(SearchKind::Vamok, result, Texts()), TextAttention);
    });
}

// Same flow as SearchVamokClick, but for Quadrovan, with the Globe radio selected first.
void TComOption::SearchGlobeClick()
{
    EnterRadio(LinkRadio::Globe);
    RunProbe([this](const std::vector<SerialCandidate>& candidates, const ProbeProgress& progress) {
        const SearchResult result = SearchInstrument(link_, SearchKind::Quadrovan, candidates, progress,
                                                     [this](const std::string&) { Message(TextCannotOpen, TextHint); });
        if (result.Found)
            (result.Found->Number > 0 ? ComBox->setCurrentText(FromCp1252(result.Found->Name))
                                      : DevicePathEdit->setText(FromCp1252(result.Found->DevicePath)));
        Message(SearchMessage(SearchKind::Quadrovan, result, Texts()), TextAttention);
    });
}

// Sets the bridge model from the current flags before the device list is shown.
void TComOption::ShowVAMOKrixClick()
{
    link_.Bridge().ConfigureModel(App().VentiqMode, App().UsbMode);
    if (links_.showBridgeDevices)
        links_.showBridgeDevices();
}

void TComOption::SpracheClick()
{
    if (links_.chooseLanguage)
        links_.chooseLanguage();
}

// PathEdit is updated only when the hook reports a change and a user path is set.
void TComOption::ChangeUserPathClick()
{
    if (links_.changeUserPath && links_.changeUserPath() && App().UserPathSet)
        SetPathText(PathEdit, App().UserPath);
}

void TComOption::ChangeAppdataPathClick()
{
    if (links_.changeAppDataPath && links_.changeAppDataPath())
        SetPathText(AppDataPathEdit, App().AppDataPath);
}

int TComOption::PortNumberFromList() const { return ParseCommPort(ToCp1252(ComBox->currentText())); }

void TComOption::Button1Click()
{
    // The demo instrument is a choice for this run only: nothing is stored,
    // so the user's real link is there again at the next start.
    if (DemoCom->isChecked()) {
        // The poller is stopped while the link switches to demo, then reset and restarted so it
        // starts fresh on the new link.
        if (links_.poller)
            links_.poller->Stop();
        StartDemoLink(link_);
        if (links_.poller) {
            links_.poller->ResetPoller();
            links_.poller->Start();
        }
        close();
        return;
    }
    // When leaving demo mode, the serial side and USB-frame setting are cleared before the real
    // link is set up.
    if (App().DemoMode) {
        App().DemoMode = false;
        link_.SetSerialSide(nullptr);
        link_.SetUsbFramesOnSerial(false);
    }
    const LinkRadios radios = Radios();
    FlagsFromRadios(radios, App());
    ApplyLinkChoice(radios);
    PresencePoller* poller = links_.poller;
    if (poller) {
        poller->Stop();
        poller->ResetPoller();
    }
    const int port = PortNumberFromList();
    const std::string path = ToCp1252(DevicePathEdit->text().trimmed());
    // The port is opened only in serial mode; in USB mode App()'s stored path and number stay
    // unchanged, but the settings below are still written with the combo's port.
    if (!App().UsbMode) {
        App().ComPortPath = path;
        App().ComPortNumber = port;
        bool opened = true;
        try {
            link_.SelectComPort(port);
        } catch (const PortOpenError&) {
            opened = false;
        }
        // On a failed open the window stays open, the poller runs again, and the combo goes back
        // to the port the link still uses; nothing is saved.
        if (!opened) {
            Message(TextCannotOpen, TextHint);
            if (poller)
                poller->Start();
            ComBox->setCurrentText(QStringLiteral("COM%1").arg(link_.PortNumber()));
            return;
        }
    }
    WriteConnectionSettings(port, "");
    WriteCommDevice(App().ComPortPath);
    if (poller)
        poller->Start();
    close();
}

} // namespace vamok
