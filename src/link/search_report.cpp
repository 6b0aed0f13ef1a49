/*
 * Keeps one Attempt per way the connection search tried, in order, and turns them into bilingual
 * reason lines for the failure message. attempt() opens an entry when the transport label changes.
 * serialOpened(), tcpConnected(), tcpError() and transferStarted() then change only the latest
 * entry's outcome. details() writes one line per entry, and failureMessage() puts the designed
 * text in front and keeps the strings in message_, so the pointers it returns stay valid.
 */
#include "link/search_report.h"

namespace cantovox {

void SearchReport::reset() {
    attempts_.clear();
}

SearchReport::Attempt* SearchReport::current() {
    // The latest attempt, or null before any was recorded; every outcome update below goes to this
    // entry alone.
    return attempts_.empty() ? nullptr : &attempts_.back();
}

void SearchReport::attempt(const std::string& comLabel) {
    // The search's step past the end of the serial list names no port: nothing was tried.
    if (comLabel.empty())
        return;
    Attempt a;
    // USB and network tries carry no name; any other label is taken as a serial port's name.
    if (comLabel == kComLabelUsb) {
        a.kind = LinkKind::UsbHid;
    } else if (comLabel == kComLabelNetwork) {
        a.kind = LinkKind::Tcp;
    } else {
        a.kind = LinkKind::Com;
        a.name = comLabel;
    }
    // The search names the same way once per second while it waits: one line for it.
    if (const Attempt* last = current();
        last != nullptr && last->kind == a.kind && last->name == a.name)
        return;
    attempts_.push_back(std::move(a));
}

void SearchReport::serialOpened(bool ok, const QString& error) {
    Attempt* a = current();
    // A successful open leaves the outcome at NoAnswer, so a port that opened but stayed silent
    // reads as "no answer to the handshake".
    if (a == nullptr || a->kind != LinkKind::Com || ok)
        return;
    a->outcome = Outcome::OpenFailed;
    a->error = error.toStdString();
}

void SearchReport::tcpConnected() {
    Attempt* a = current();
    // Only a try still at NoAnswer moves to Connected; an error or a started transfer already
    // recorded is kept.
    if (a != nullptr && a->kind == LinkKind::Tcp && a->outcome == Outcome::NoAnswer)
        a->outcome = Outcome::Connected;
}

void SearchReport::tcpError(const QString& error) {
    Attempt* a = current();
    // An error after the transfer began does not hide that the box stopped answering; any earlier
    // outcome, Connected included, is replaced by the socket's reason.
    if (a == nullptr || a->kind != LinkKind::Tcp || a->outcome == Outcome::StoppedAnswering)
        return;
    a->outcome = Outcome::SocketError;
    a->error = error.toStdString();
}

void SearchReport::transferStarted() {
    // Marks the latest attempt, of whatever kind, since that is the transport the box answered on.
    if (Attempt* a = current())
        a->outcome = Outcome::StoppedAnswering;
}

SearchReport::Details SearchReport::details(bool usbBox, const std::string& tcpTarget) const {
    Details d;
    d.chinese = "已尝试:";
    d.english = "Tried:";
    const auto line = [&d](const std::string& zh, const std::string& en) {
        d.chinese += "\n- " + zh;
        d.english += "\n- " + en;
    };
    // The USB line is added only when no USB try was recorded and the box was not among the USB
    // devices either.
    bool usbTried = false;
    for (const Attempt& a : attempts_)
        usbTried = usbTried || a.kind == LinkKind::UsbHid;
    if (!usbTried && !usbBox)
        line("USB: 未找到设备", "USB: no box among the USB devices");
    for (const Attempt& a : attempts_) {
        std::string zhWhere;
        std::string enWhere;
        switch (a.kind) {
            case LinkKind::UsbHid:
                zhWhere = enWhere = "USB";
                break;
            case LinkKind::Com:
                zhWhere = "串口 " + a.name;
                enWhere = "serial port " + a.name;
                break;
            case LinkKind::Tcp:
                zhWhere = "网络 " + tcpTarget;
                enWhere = "network " + tcpTarget;
                break;
        }
        // Each outcome gives one line, for example a serial port that would not open gives "serial
        // port <name>: cannot be opened (<system reason>)".
        switch (a.outcome) {
            case Outcome::NoAnswer:
                if (a.kind == LinkKind::Tcp) {
                    line(zhWhere + ": 无法建立连接", enWhere + ": no connection was made");
                } else {
                    line(zhWhere + ": 设备无应答", enWhere + ": no answer to the handshake");
                }
                break;
            case Outcome::OpenFailed:
                line(zhWhere + ": 无法打开 (" + a.error + ")",
                     enWhere + ": cannot be opened (" + a.error + ")");
                break;
            case Outcome::SocketError:
                line(zhWhere + ": " + a.error, enWhere + ": " + a.error);
                break;
            case Outcome::Connected:
                line(zhWhere + ": 已连接, 设备无应答",
                     enWhere + ": connected, but no answer to the handshake");
                break;
            case Outcome::StoppedAnswering:
                line(zhWhere + ": 读取数据时设备停止应答",
                     enWhere + ": the box stopped answering during the download");
                break;
        }
    }
    // With the box found on USB but nothing recorded, the failure is put down to USB's handshake.
    if (attempts_.empty() && usbBox)
        line("USB: 设备无应答", "USB: no answer to the handshake");
    return d;
}

LinkMessage SearchReport::failureMessage(const LinkMessage& designed, bool usbBox,
                                         const QString& tcpHost, const QString& tcpPort) {
    // Host and port are joined as host:port for the network line.
    message_ = details(usbBox, (tcpHost + QLatin1Char(':') + tcpPort).toStdString());
    message_.chinese = std::string(designed.text.chinese) + "\n\n" + message_.chinese;
    message_.english = std::string(designed.text.english) + "\n\n" + message_.english;
    return LinkMessage{LocalText{message_.chinese.c_str(), message_.english.c_str()},
                       designed.caption};
}

}  // namespace cantovox
