/*
 * Sends each command by link mode and waits for its reply, which arrives by callback. The USB
 * modes hand SendUsbFrame to ExchangeUsb as their sender, Quadrovan hands SendQuadrovanFrame to
 * ExchangeQuadrovan, and altarim calls ExchangeAltarim directly; SendQuadrovanFrame runs through
 * ExchangeAltarim as well. Serial bytes reach SerialDataAvailable and USB bytes reach OnUsbBytes.
 * Both go through a collector or a frame assembler into OnReplyPacket, which fills the shared
 * reply and received flag. The exchanges clear that reply, write, start the deadline timer and
 * call Wait, which pumps the event loop until the flag is set, the timer expires or the port
 * disappears.
 */
#include "device/TAPSend.h"

#include "core/AppState.h"
#include "core/ConnectionSettings.h"
#include "device/CommandTranslation.h"
#include "device/Frame.h"
#include "device/LinkMode.h"
#include "device/PacketCollector.h"
#include "device/ProtocolMonitor.h"
#include "device/SerialLink.h"
#include "device/UsbBridge.h"
#include "device/UsbFrameAssembler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace vamok {

namespace {

constexpr int kAltarimBaud = 9600;
constexpr int kQuadrovanBaud = 115200;

// The object registered through SetCommandLayer; the destructor clears it only when it still
// points at that object.
TAPSend* g_commandLayer = nullptr;

} // namespace

struct TAPSend::State {
    SerialLink serial;
    // Carries the serial side instead of the port when set (demo instrument).
    std::unique_ptr<ByteLink> serialSide;
    // Every serial-side operation goes through this, so setting serialSide redirects writes,
    // reads, opens and purges without touching the port object.
    ByteLink& line() { return serialSide ? *serialSide : serial; }
    int portNumber = 1;
    PacketCollector collector;
    // The bridge is the only member that needs a constructor argument: the HID backend is moved
    // into it.
    explicit State(std::unique_ptr<HidBackend> hid) : bridge(std::move(hid)) {}

    UsbBridge bridge;
    // Why the last link would not open, when the user must act on it.
    std::optional<OpenFailure> accessRefusal;
    UsbFrameAssembler assembler;
    ProtocolMonitor monitor;
    std::string reply;
    bool received = false;
    bool usbFramesOnSerial = false;
    // Expired: the exchange has timed out.
    QDeadlineTimer replyTimer{0};
    // Started in the constructor; its elapsed milliseconds timestamp every chunk fed to the packet
    // collector.
    QElapsedTimer clock;
};

bool IsIdentificationLike(const std::string& packet)
{
    // rfind with position 0 only matches at the start, so this is a prefix test.
    auto startsWith = [&packet](const std::string& prefix) { return packet.rfind(prefix, 0) == 0; };
    // "VAMOK" counts at any length; a framed SNR/SER answer must exceed 12 bytes, so a 13-byte
    // STX"SNR"... qualifies and a 12-byte one does not.
    return startsWith("VAMOK")
        || (packet.size() > 12 && (startsWith(std::string(1, kSTX) + "SNR")
                                   || startsWith(std::string(1, kSTX) + "SER")));
}

TAPSend::TAPSend(std::unique_ptr<HidBackend> hid) : d_(std::make_unique<State>(std::move(hid)))
{
    d_->clock.start();
    // These hooks are the only paths by which replies reach this object: port readiness, bridge
    // reads and bridge open failures.
    d_->serial.DataAvailable = [this] { SerialDataAvailable(); };
    d_->bridge.BytesRead = [this](const std::string& bytes) { OnUsbBytes(bytes); };
    d_->bridge.OpenFailed = [this](const std::string&) { ReportAccessRefusal(d_->bridge.LastOpenFailure()); };
    d_->bridge.ConfigureModel(App().VentiqMode, App().UsbMode);
}

TAPSend::~TAPSend()
{
    if (g_commandLayer == this)
        g_commandLayer = nullptr;
}

std::string TAPSend::SendCommand(const std::string& command, const std::string& start,
                                 int timeoutMs, int packetSize, const std::string& end)
{
    // Handed to the dialect exchanges so they can beep (only when someone connected Beep) and
    // report an identified model.
    const DialectEvents events{[this] {
                                   if (Beep)
                                       Beep();
                               },
                               [this](const std::string& model) { ModelIdentified(model); }};
    switch (CurrentLinkMode()) {
    case LinkMode::RixUsb:
    case LinkMode::VentiqUsb:
        return ExchangeUsb(
            command, timeoutMs, App().VentiqMode,
            [this](const std::string& payload, const std::string&, int t) {
                return SendUsbFrame(payload, t);
            },
            events);
    case LinkMode::QuadrovanCom:
        return ExchangeQuadrovan(
            command, start, timeoutMs,
            [this](const std::string& payload, const std::string& prefix, int t) {
                return SendQuadrovanFrame(payload, prefix, t);
            },
            events);
    case LinkMode::AltarimCom:
        break;
    }
    // AltarimCom leaves the switch and uses the plain serial exchange; its speed follows
    // QuadrovanMode, 115200 when set and 9600 otherwise.
    return ExchangeAltarim(command, start, end, packetSize, timeoutMs,
                           App().QuadrovanMode ? kQuadrovanBaud : kAltarimBaud);
}

std::string TAPSend::SendQuadrovanFrame(const std::string& payload,
                                        const std::string& expectedPrefix, int timeoutMs)
{
    // An empty payload sends nothing and answers "".
    if (payload.empty())
        return {};
    // The reply must start with STX plus the expected prefix and end at ETX; packet size 0 is
    // passed so the size does not decide the end.
    const std::string packet = ExchangeAltarim(BuildFrame(payload), kSTX + expectedPrefix,
                                               std::string(1, kETX), 0, timeoutMs, kQuadrovanBaud);
    return CheckFrame(packet);
}

void TAPSend::ClearReply()
{
    d_->reply.clear();
    d_->received = false;
}

std::string TAPSend::ExchangeAltarim(const std::string& command, const std::string& start,
                                     const std::string& end, int packetSize, int timeoutMs,
                                     int baud)
{
    // Configured before the pending events run, so bytes still arriving are cut against this
    // exchange's start and end.
    d_->collector.Configure(start, end, packetSize);
    // Runs pending readyRead handlers first, so a late reply from the previous exchange lands now
    // and is discarded by ClearReply instead of being taken as this answer.
    QCoreApplication::processEvents();
    ClearReply();
    if (!ReopenLostPort())
        return {}; // nothing can answer on a port that is not there: no use waiting
    // Only changes the speed when it differs from the current one.
    SetLineSpeed(baud);
    d_->line().Write(command); // a failed write ends by timeout
    d_->monitor.AppendTerminal(command);
    StartReplyTimer(timeoutMs);
    Wait(false);
    // While DeviceAnswering is false, Wait returns at once and this is the "" left by ClearReply.
    const std::string result = d_->reply;
    d_->monitor.LogTraffic(command, d_->reply);
    return result;
}

std::string TAPSend::SendUsbFrame(const std::string& payload, int timeoutMs)
{
    if (payload.empty())
        return {};
    const std::string frame = BuildFrame(payload);
    ClearReply();
    // With the simulated instrument the frame goes out on the serial side; otherwise it goes
    // through the HID bridge.
    if (d_->usbFramesOnSerial) {
        if (!ReopenLostPort())
            return {};
        d_->line().Write(frame);
    } else {
        d_->bridge.SIHIDSendData(frame);
    }
    StartReplyTimer(timeoutMs);
    // Read before Wait, so it records whether this exchange actually waited; only then is an empty
    // reply reported to the bridge.
    const bool waits = DeviceAnswering;
    // Wait polls the bridge only when the bridge carried the frame; serial frames arrive through
    // readyRead.
    Wait(!d_->usbFramesOnSerial);
    d_->monitor.LogTraffic(frame, d_->reply);
    const std::string reply = CheckFrame(d_->reply);
    // No good reply: the bridge reports line errors and, after a timeout,
    // clears what a late reply would leave behind.
    if (reply.empty() && waits && !d_->usbFramesOnSerial)
        d_->monitor.LogNote(d_->bridge.ExchangeFailed(!d_->received));
    return reply;
}

// The chosen port is tried again before every exchange while it is not open:
// an adapter that was unplugged, or not plugged in yet when the port was
// chosen, is used as soon as it is back. Quietly: the choice was reported.
// False while the port is still not there.
bool TAPSend::ReopenLostPort()
{
    // A demo link is never reopened here, only asked whether it is open.
    if (d_->serialSide)
        return d_->serialSide->IsOpen();
    if (d_->serial.IsOpen())
        return true;
    // A null error pointer keeps the reopen silent; an empty path means no port was ever chosen.
    if (d_->serial.DevicePath().empty() || !d_->serial.Open(nullptr))
        return false;
    // Drops whatever the driver buffered while the port was closed, before the new command goes
    // out.
    d_->serial.Purge();
    d_->accessRefusal.reset();
    return true;
}

void TAPSend::StartReplyTimer(int timeoutMs)
{
    // A negative interval would mean "never expires" to the deadline timer.
    d_->replyTimer.setRemainingTime(std::max(0, timeoutMs));
}

void TAPSend::Wait(bool usb)
{
    // Without an identified instrument the exchange does not wait; the command has already been
    // written.
    if (!DeviceAnswering)
        return;
    // Ends on a reply, an expired deadline, or (see below) a vanished port; events are processed
    // every round so the reply callbacks can run.
    while (!d_->received && !d_->replyTimer.hasExpired()) {
        QCoreApplication::processEvents();
        if (usb)
            d_->bridge.CheckReceiveData(true);
        if (d_->received)
            break; // no round's sleep once the reply is in
        if (!usb && !d_->line().IsOpen())
            break; // the port vanished under the exchange: nothing will come
        // A millisecond at most per round; the serial line ends the round as
        // soon as bytes arrive, the bridge is read again on the next round.
        if (usb)
            QThread::msleep(1);
        else
            d_->line().WaitForBytes(1);
    }
}

void TAPSend::SerialDataAvailable()
{
    std::string bytes;
    // A closed line or an empty read is ignored.
    if (!d_->line().ReadAvailable(bytes) || bytes.empty())
        return;
    d_->monitor.LogTraffic(bytes, d_->reply);
    d_->monitor.AppendTerminal(bytes);
    // Only with both the frames-on-serial switch and App().UsbMode do bytes go to the USB frame
    // assembler; otherwise the altarim collector cuts them.
    if (d_->usbFramesOnSerial && App().UsbMode) {
        OnUsbBytes(bytes);
        return;
    }
    // Feed may give zero, one or several packets; each overwrites the reply, so the last one wins.
    for (const std::string& packet : d_->collector.Feed(bytes, d_->clock.elapsed()))
        OnReplyPacket(packet);
}

void TAPSend::OnReplyPacket(const std::string& data)
{
    d_->reply = data;
    d_->received = true;
    // Fires only on the false-to-true change, so OnDeviceAnswering runs once per recovery of the
    // instrument.
    if (!DeviceAnswering && IsIdentificationLike(data)) {
        DeviceAnswering = true;
        if (OnDeviceAnswering)
            OnDeviceAnswering();
    }
}

void TAPSend::OnUsbBytes(const std::string& bytes)
{
    for (const std::string& frame : d_->assembler.Feed(bytes))
        OnReplyPacket(frame);
}

void TAPSend::ModelIdentified(const std::string& model)
{
    App().LastVamok = model;
    WriteDeviceHistory();
}

void TAPSend::SelectComPort(int portNumber)
{
    d_->portNumber = portNumber;
    // A configured ComPortPath wins over the number, which is still stored; with it empty, 17
    // selects /dev/ttyACM0.
    SelectComPortPath(App().ComPortPath.empty() ? ComPortDevicePath(portNumber)
                                                : App().ComPortPath);
}

void TAPSend::SelectComPortPath(const std::string& devicePath)
{
    d_->line().Close();
    // Disabled while the event loop drains the old port's pending reads, so their bytes are not
    // collected into the next exchange.
    d_->collector.SetEnabled(false);
    d_->serial.SetDevicePath(devicePath);
    QCoreApplication::processEvents();
    d_->collector.SetEnabled(true);
    std::string error;
    // Goes through line(), so with a demo link attached that link is opened and the device path
    // just set is not used by it.
    if (!d_->line().Open(&error)) {
        const OpenFailure& failure = d_->line().LastOpenFailure();
        ReportAccessRefusal(failure);
        // The port is left closed and the refusal has already been reported.
        throw PortOpenError(error, failure);
    }
    d_->accessRefusal.reset();
    d_->line().Purge();
    QCoreApplication::processEvents();
}

void TAPSend::ReportAccessRefusal(const OpenFailure& failure)
{
    // Only permission and busy failures are kept and forwarded; any other failure leaves the
    // previous refusal in place.
    if (failure.kind != OpenRefusal::NoPermission && failure.kind != OpenRefusal::Busy)
        return;
    d_->accessRefusal = failure;
    if (OnAccessRefused)
        OnAccessRefused(failure);
}

const std::optional<OpenFailure>& TAPSend::AccessRefusal() const { return d_->accessRefusal; }

void TAPSend::SetSerialSide(std::unique_ptr<ByteLink> link)
{
    // Closes whichever side is current before the swap; after nullptr the port stays closed.
    d_->line().Close();
    d_->serialSide = std::move(link);
    if (!d_->serialSide)
        return;
    d_->serialSide->DataAvailable = [this] { SerialDataAvailable(); };
    // Opens the new link through the normal selection path, so it may throw PortOpenError.
    SelectComPortPath(d_->serial.DevicePath());
}

bool TAPSend::IsPortOpen() const { return d_->serialSide ? d_->serialSide->IsOpen() : d_->serial.IsOpen(); }
int TAPSend::PortNumber() const { return d_->portNumber; }

void TAPSend::SetLineSpeed(int baud)
{
    if (d_->line().BaudRate() != baud)
        d_->line().SetBaudRate(baud);
}

void TAPSend::SetUsbFramesOnSerial(bool on) { d_->usbFramesOnSerial = on; }

UsbBridge& TAPSend::Bridge() { return d_->bridge; }
ProtocolMonitor& TAPSend::Monitor() { return d_->monitor; }

void SetCommandLayer(TAPSend* layer) { g_commandLayer = layer; }

// Throws instead of returning a dangling reference while no command layer is registered.
TAPSend& CommandLayer()
{
    if (!g_commandLayer)
        throw std::logic_error("no command layer registered");
    return *g_commandLayer;
}

} // namespace vamok
