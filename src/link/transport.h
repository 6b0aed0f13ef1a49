#pragma once
// The seam between the device link and the three ways of reaching the box.
//
// Every transport (USB HID, serial COM port, TCP client) implements `Transport`: open, close,
// is-open and write one frame. The link decides what to write and when; a transport only
// carries bytes. Received bytes go the other way through `LinkReceiver`:
//   - USB HID: each input report of the selected device, report ID excluded, padding
//     included, as one call of bytesReceived(LinkKind::UsbHid, data).
//   - TCP: all bytes the socket holds at a read event, as one chunk:
//     bytesReceived(LinkKind::Tcp, chunk).
//   - COM: only a notice with the count of bytes waiting, serialReadyRead(port, count). The
//     link's serial reassembly then reads from the port itself, in pieces, through
//     `SerialInput`; bytes it does not take stay waiting in the port until the next notice.
//
// Everything runs on the user-interface thread. Replies should arrive from the event loop,
// after writeFrame() has returned; the link also copes with a transport (an in-process
// virtual box) that delivers them from inside writeFrame(). A fake transport for tests
// implements the same classes and scripts the box's replies byte for byte.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace cantovox {

// The transport that carries frames at a given moment. Values are the box's own numbering.
enum class LinkKind : std::uint8_t {
    UsbHid = 0,
    Com = 1,
    Tcp = 2,
};

inline constexpr int kLinkKindCount = 3;

inline constexpr const char* linkKindName(LinkKind kind) {
    switch (kind) {
        case LinkKind::UsbHid:
            return "USB HID";
        case LinkKind::Com:
            return "COM";
        case LinkKind::Tcp:
            return "TCP";
    }
    return "?";
}

// The bytes waiting in a serial port's input buffer. QSerialPort fits directly
// (bytesAvailable(), read(char*, qint64)); a test fake keeps a byte queue.
class SerialInput {
  public:
    virtual ~SerialInput() = default;
    // Number of received bytes not yet read.
    virtual std::size_t bytesWaiting() const = 0;
    // Reads up to `out.size()` waiting bytes into `out`; returns how many were read. Never
    // blocks beyond what is already waiting.
    virtual std::size_t read(std::span<std::uint8_t> out) = 0;
};

// Where a transport hands what it receives. The device link implements it.
class LinkReceiver {
  public:
    virtual ~LinkReceiver() = default;
    // One USB HID input report's data (report ID excluded) or one TCP read's whole chunk.
    // Over USB the report is only passed on when it comes from the selected device.
    virtual void bytesReceived(LinkKind kind, std::span<const std::uint8_t> bytes) = 0;
    // The serial port's receive event: `count` bytes are reported as received and waiting.
    virtual void serialReadyRead(SerialInput& port, std::size_t count) = 0;
};

// One way of reaching the box.
//
// Meaning of open and close per kind:
//   - USB HID: open() opens the selected device for writing (true when one is selected and
//     it opened); isOpen() is true while a device is selected. close() releases it.
//   - COM: open() opens the port named by setPortName() at 115200 8N1 with DTR and RTS on;
//     false when it cannot be opened (missing, locked, empty name). close() closes it.
//   - TCP: open() is the connect action: drop any connection, then start an asynchronous
//     connect to the configured host and port (false when the port text is not a number or
//     the connect cannot start). isOpen() is true only once the connection is established.
//     close() deactivates the socket.
class Transport {
  public:
    virtual ~Transport() = default;

    virtual LinkKind kind() const = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Writes one whole frame (a DeviceFrame's bytes, nothing before or after). USB HID wraps
    // it into one output report: report ID 0, the frame, zeros up to the report length.
    // Returns whether the platform accepted it; a transport that is not open drops the frame
    // silently and returns false. Failures are logged by the transport, never retried.
    virtual bool writeFrame(std::span<const std::uint8_t> frame) = 0;

    // Serial ports only: the name open() uses ("/dev/ttyUSB0", a pseudo-terminal path).
    virtual void setPortName(const std::string& /*name*/) {}

    // Where received bytes go; set by the link when it takes the transport.
    void setReceiver(LinkReceiver* receiver) { receiver_ = receiver; }
    LinkReceiver* receiver() const { return receiver_; }

  protected:
    LinkReceiver* receiver_ = nullptr;
};

// The three transports the link may use, one per LinkKind; any of them may be absent
// (nullptr), in which case frames for that kind are dropped as by a closed transport.
struct TransportSet {
    Transport* usb = nullptr;
    Transport* com = nullptr;
    Transport* tcp = nullptr;

    Transport* of(LinkKind kind) const {
        switch (kind) {
            case LinkKind::UsbHid:
                return usb;
            case LinkKind::Com:
                return com;
            case LinkKind::Tcp:
                return tcp;
        }
        return nullptr;
    }
};

}  // namespace cantovox
