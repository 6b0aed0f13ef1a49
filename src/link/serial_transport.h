#pragma once
// The serial port to the box (`ComPort`), on QSerialPort: 115200 baud, 8 data bits, no
// parity, 1 stop bit, DTR and RTS on, no flow control.
//
// Each receive event tells the link how many bytes wait; the link's reassembly then reads
// them through SerialInput, as many as it wants, and the rest stays in the port. When the
// link took something and bytes are left, they get another event at once.
// Writes are queued in the port and flushed at once; Qt's port never blocks the user-
// interface thread, so the designed read and write time-outs have no counterpart here.
//
// Pseudo-terminals and some adapters refuse the DTR and RTS requests; the port works
// without them. A line that goes away (ReadError or ResourceError) closes the port at the
// first report, since Qt would otherwise keep reporting it in a tight loop.

#include <QObject>
#include <QString>
#include <QStringList>

#include "link/transport.h"

class QSerialPort;

namespace cantovox {

class SerialTransport : public QObject, public Transport, public SerialInput {
    Q_OBJECT
  public:
    static constexpr qint32 kBaudRate = 115200;

    explicit SerialTransport(QObject* parent = nullptr);
    ~SerialTransport() override;

    LinkKind kind() const override { return LinkKind::Com; }
    // Opens the port named by setPortName(); false when it is missing, locked or unnamed.
    bool open() override;
    void close() override;
    bool isOpen() const override;
    bool writeFrame(std::span<const std::uint8_t> frame) override;
    void setPortName(const std::string& name) override;

    std::string portName() const { return name_; }
    QString lastError() const { return lastError_; }
    // Whether DTR and RTS are on (false on a pseudo-terminal, which refuses them).
    bool controlLinesOn() const { return controlLinesOn_; }

    // Frames written and bytes the link has read so far (for tests and figures).
    std::uint64_t framesWritten() const { return framesWritten_; }
    std::uint64_t bytesIn() const { return bytesIn_; }

    // SerialInput
    std::size_t bytesWaiting() const override;
    std::size_t read(std::span<std::uint8_t> out) override;

    // The serial ports of this machine (their device paths) followed by `extra` (ports
    // named on the command line, such as pseudo-terminals), without repeats.
    static QStringList availablePorts(const QStringList& extra = {});

  signals:
    // The line went away under an open port; the port is closed.
    void portLost(const QString& error);

  private:
    void onReadyRead();
    void onError(int error);

    QSerialPort* port_;
    std::string name_ = "COM1";
    QString lastError_;
    bool controlLinesOn_ = false;
    bool opening_ = false;
    bool renotifyPending_ = false;
    std::uint64_t framesWritten_ = 0;
    std::uint64_t bytesIn_ = 0;
};

}  // namespace cantovox
