#pragma once
// What the last connection search tried and why each try failed, for the message shown when
// the link fails: the designed text first ("连接失败!" / "Off Line!"), then one line per way
// tried (USB, each serial port, the network address host:port) with its reason.
//
// The device-link window feeds it from what the link reports (the transport being tried, the
// status) and from the transports (a serial port that would not open, socket errors).

#include <QString>
#include <string>
#include <vector>

#include "link/link_observer.h"
#include "link/transport.h"

namespace cantovox {

class SearchReport {
  public:
    // A new search starts: forget the last one.
    void reset();
    // The status dialog's transport text changed: "  USB", a serial port name or "Network".
    void attempt(const std::string& comLabel);
    // The serial port just tried opened, or did not (with the system's reason).
    void serialOpened(bool ok, const QString& error);
    // The network connection was made, or the socket reported an error.
    void tcpConnected();
    void tcpError(const QString& error);
    // The box answered and the download began: a failure from now on is a box that stopped
    // answering.
    void transferStarted();

    struct Details {
        std::string chinese;
        std::string english;
    };
    // The lines after the designed text, in both languages. `usbBox` is whether the box was
    // found among the USB devices; `tcpTarget` the host:port the network try used.
    Details details(bool usbBox, const std::string& tcpTarget) const;
    // The failure message: the designed text, a blank line, details(). Its texts live in
    // this report until the next call.
    LinkMessage failureMessage(const LinkMessage& designed, bool usbBox, const QString& tcpHost,
                               const QString& tcpPort);

  private:
    enum class Outcome { NoAnswer, OpenFailed, SocketError, Connected, StoppedAnswering };
    struct Attempt {
        LinkKind kind = LinkKind::Tcp;
        std::string name;  // the serial port's name
        Outcome outcome = Outcome::NoAnswer;
        std::string error;
    };
    Attempt* current();

    std::vector<Attempt> attempts_;
    Details message_;
};

}  // namespace cantovox
