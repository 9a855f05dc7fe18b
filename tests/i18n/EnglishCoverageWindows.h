/*
 * Each case pairs a section name with a function that builds that window inside a WindowParts and
 * returns it as a QWidget. A test makes one WindowParts per case and calls create on it. The parts
 * keep ownership of the window and of every window it was given, and lend the shared link, USB
 * bridge, busy state and print state to the windows that take them. The ports and printers a
 * window lists come from the fixed functions below, so every run shows the same entries. A test
 * can name those entries through kMachinePort and kMachinePrinter.
 */
#pragma once
// Every window of the program, built as the program builds it, each named by
// the section its texts have in the language files. The windows and the
// parts they work on live in a WindowParts; the windows go first.
#include "app/AboutDialog.h"
#include "app/FolderDialog.h"
#include "app/MainWindow.h"
#include "app/PaintTestWindow.h"
#include "comfort/PmvCalculatorWindow.h"
#include "device/BridgeWindow.h"
#include "device/ComOptionWindow.h"
#include "device/ProtocolMonitorWindow.h"
#include "device/TAPSend.h"
#include "device/UsbBridge.h"
#include "i18n/LanguageChoiceDialog.h"
#include "live/NewOnlineSettingsDialog.h"
#include "live/NewOnlineWindow.h"
#include "live/OnlineWindow.h"
#include "measure/BusyDialog.h"
#include "measure/BusyState.h"
#include "measure/GetSelectDialog.h"
#include "measure/InputAPNDialog.h"
#include "measure/NameTypDialog.h"
#include "measure/ReadingDialog.h"
#include "measure/TransferWindow.h"
#include "measure/WritingDialog.h"
#include "print/PrintDataWindow.h"
#include "print/PrintOptionsDialog.h"
#include "print/ReportOutputDialog.h"
#include "profiles/ProfileWindow.h"
#include "profiles/TableSelectColsWindow.h"
#include "types/TypeChoiceDialog.h"
#include "types/TypeDefWindow.h"
#include "types/TypeEditorDialog.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Owns the windows made for one case and the shared objects they refer to; copying is deleted so
// those references stay with one owner.
class WindowParts {
public:
    WindowParts() = default;
    WindowParts(const WindowParts&) = delete;
    WindowParts& operator=(const WindowParts&) = delete;
    // The explicit loop fixes the order as last-made first, which a vector's own destructor does
    // not promise. The body runs before any member is destroyed, so every window is gone before
    // link, ventiqBridge, busy or printState are destroyed.
    ~WindowParts()
    {
        // A window may use the windows made before it until it is gone.
        while (!windows_.empty()) {
            windows_.pop_back();
        }
    }

    // Builds a Window on the heap from the forwarded arguments and keeps it, so the window lives
    // as long as these parts. The returned reference stays valid when the vector grows, because
    // only the unique_ptr moves and the window does not. Window must convert to QWidget to be
    // stored.
    template <class Window, class... Args>
    Window& make(Args&&... args)
    {
        auto window = std::make_unique<Window>(std::forward<Args>(args)...);
        Window& made = *window;
        // The window is stored only after its constructor has finished. Windows made while
        // evaluating its arguments (as in TTransferVamokPC below) therefore sit earlier in the
        // vector and are destroyed after it.
        windows_.push_back(std::move(window));
        return made;
    }

    // A single TAPSend that every window taking a link is given in this case, so such windows
    // share it.
    vamok::TAPSend link;
    vamok::UsbBridge ventiqBridge{vamok::MakeHidApiBackend()};
    vamok::BusyState busy;
    vamok::PrintState printState;

private:
    // In the order the windows were made; the destructor empties it from the back.
    std::vector<std::unique_ptr<QWidget>> windows_;
};

// One parameter of a window test: the section the window's texts have in the language files, and
// how to build the window.
struct WindowCase {
    const char* section;
    std::function<QWidget&(WindowParts&)> create;
};

// Lets the test framework print a case by its section name instead of its bytes.
inline void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.section; }

// What a user's machine lists: ports and printers are data, never texts of a
// window.
inline const char* const kMachinePort = "COM25";
inline const char* const kMachinePrinter = "Laser im Flur";

// Two serial candidates; the second is named kMachinePort, so a check can pick out that port's
// name as machine data.
inline std::vector<vamok::SerialCandidate> MachinePorts() { return {{"COM3", 3, ""}, {kMachinePort, 25, ""}}; }

// A PrinterSource from three callables. The first lists kMachinePrinter as the only printer, the
// second returns the same name, and the third returns 2 for any name.
inline vamok::PrinterSource MachinePrinters()
{
    return {[] { return std::vector<std::string>{kMachinePrinter}; }, [] { return std::string(kMachinePrinter); },
            [](const std::string&) { return 2; }};
}

// The program's windows in the order it creates them.
inline std::vector<WindowCase> ProgramWindows()
{
    using namespace vamok;
    // Captured by value in the lambdas that need it, so each case still holds its copy after this
    // function has returned.
    const std::vector<std::string> args{"vamok"};
    return {
        {"TwVamok", [args](WindowParts& p) -> QWidget& { return p.make<TwVamok>(args); }},
        {"TNameTyp", [](WindowParts& p) -> QWidget& { return p.make<TNameTyp>(); }},
        {"TInputAPN", [](WindowParts& p) -> QWidget& { return p.make<TInputAPN>(); }},
        {"TReading", [](WindowParts& p) -> QWidget& { return p.make<TReading>(); }},
        {"TWriting", [](WindowParts& p) -> QWidget& { return p.make<TWriting>(); }},
        {"TGetSelect", [](WindowParts& p) -> QWidget& { return p.make<TGetSelect>(); }},
        {"TBusy", [](WindowParts& p) -> QWidget& { return p.make<TBusy>(p.busy); }},
        {"TInfo", [](WindowParts& p) -> QWidget& { return p.make<TInfo>(); }},
        {"TComOption",
         [](WindowParts& p) -> QWidget& {
             auto& window = p.make<TComOption>(p.link);
             // Handed over before the window is returned, so the window lists the fixed ports and
             // not those of the machine the test runs on.
             window.SetPortSource(MachinePorts);
             return window;
         }},
        {"TPrintOptions",
         [](WindowParts& p) -> QWidget& {
             auto& window = p.make<TPrintOptions>(p.printState);
             // As with the ports, the printer list comes from MachinePrinters, so the window's
             // entries are the same on every machine.
             window.setPrinterSource(MachinePrinters());
             return window;
         }},
        {"TwSprachwahl", [args](WindowParts& p) -> QWidget& { return p.make<TwSprachwahl>(args); }},
        {"TOnline", [](WindowParts& p) -> QWidget& { return p.make<TOnline>(p.link); }},
        {"TwNewOnlineSettings", [](WindowParts& p) -> QWidget& { return p.make<TwNewOnlineSettings>(); }},
        {"TNewOnline", [](WindowParts& p) -> QWidget& { return p.make<TNewOnline>(); }},
        {"TTransferVamokPC",
         [](WindowParts& p) -> QWidget& {
             // Builds the two dialogs the transfer window works with in the same parts. The order
             // between these two is unspecified, but both are made before the transfer window and
             // outlive it.
             return p.make<TTransferVamokPC>(p.link, p.make<TGetSelect>(), p.make<TNameTyp>());
         }},
        {"TPrintData",
         [](WindowParts& p) -> QWidget& {
             // The print options dialog it is given shares the same printState as the data window.
             return p.make<TPrintData>(p.printState, p.make<TPrintOptions>(p.printState));
         }},
        {"TReportOutput", [](WindowParts& p) -> QWidget& { return p.make<TReportOutput>(); }},
        {"TwVerzeichnisse", [](WindowParts& p) -> QWidget& { return p.make<TwVerzeichnisse>(); }},
        {"TwTableSelectCols", [](WindowParts& p) -> QWidget& { return p.make<TwTableSelectCols>(); }},
        {"TwTableSelectColsProfile",
         [](WindowParts& p) -> QWidget& { return p.make<TwTableSelectColsProfile>(p.link); }},
        {"TwVAMOK_PMV", [](WindowParts& p) -> QWidget& { return p.make<TwVAMOK_PMV>(); }},
        // Without a meta object of its own the monitor is named by its objectName.
        {"APSend", [](WindowParts& p) -> QWidget& { return p.make<TAPSendWindow>(p.link); }},
        {"TwVamokHIDControl", [](WindowParts& p) -> QWidget& { return p.make<TwVamokHIDControl>(p.link); }},
        {"TwVentiqHIDControl", [](WindowParts& p) -> QWidget& { return p.make<TwVentiqHIDControl>(p.ventiqBridge); }},
        {"TwPaintTest", [](WindowParts& p) -> QWidget& { return p.make<TwPaintTest>(); }},
        {"TAPTWahl", [](WindowParts& p) -> QWidget& { return p.make<TAPTWahl>(); }},
        {"TTypeDef", [](WindowParts& p) -> QWidget& { return p.make<TTypeDef>(); }},
        {"TBalken2", [](WindowParts& p) -> QWidget& { return p.make<TBalken2>(); }},
    };
}
