#pragma once
// The TCP client to the box's network module (`ClientSocket1`), on QTcpSocket.
//
// open() is the connect action of the search and of `TcpBtn`: it takes the host and port
// texts as they stand (the window copies them from `IPstrEdit` and `IPPortStrEdit`), drops
// any connection and starts an asynchronous connect. A port text that is not a decimal
// number from 1 to 65535 is reported (portRejected, lastError) and the socket stays
// inactive. Frames go out in one write each while the connection is
// established and are dropped otherwise. Each read event hands every byte the socket holds
// to the link as one chunk. Socket errors leave a text in lastError() and are announced by
// errorOccurred; the link does not act on them, the search's unanswered handshake does the
// rest.

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

#include "link/transport.h"

class QTcpSocket;

namespace cantovox {

// The port's default text, and the box's network module at its factory address.
inline constexpr const char* kDefaultTcpPort = "8899";
inline constexpr const char* kDefaultTcpHost = "192.168.1.100";

class TcpTransport : public QObject, public Transport {
    Q_OBJECT
  public:
    explicit TcpTransport(QObject* parent = nullptr);
    ~TcpTransport() override;

    LinkKind kind() const override { return LinkKind::Tcp; }
    bool open() override;
    void close() override;
    bool isOpen() const override;
    bool writeFrame(std::span<const std::uint8_t> frame) override;

    // Where open() reads the host and port texts from each time (the window's two edit
    // boxes); without one, the texts set below stand.
    using FieldsSource = std::function<std::pair<QString, QString>()>;
    void setFieldsSource(FieldsSource source) { fields_ = std::move(source); }

    void setHost(const QString& host) { host_ = host; }
    void setPortText(const QString& port) { portText_ = port; }
    QString host() const { return host_; }
    QString portText() const { return portText_; }

    // The port text as a port number, or 0 when it is not a decimal number from 1 to 65535.
    static quint16 parsePort(const QString& text);

    // The last error the socket reported, or the rejected port text's message.
    QString lastError() const { return lastError_; }
    // Whether a connect is under way or established.
    bool isActive() const;

    // Frames written and bytes handed to the link so far (for tests and figures).
    std::uint64_t framesWritten() const { return framesWritten_; }
    std::uint64_t bytesIn() const { return bytesIn_; }

  signals:
    void connected();
    void disconnected();
    void portRejected(const QString& message);
    // The socket reported an error (refused, closed by the box, host not found ...); the
    // text is lastError()'s.
    void errorOccurred(const QString& message);

  private:
    void readAll();

    QTcpSocket* socket_;
    QString host_ = QString::fromLatin1(kDefaultTcpHost);
    QString portText_ = QString::fromLatin1(kDefaultTcpPort);
    QString lastError_;
    FieldsSource fields_;
    std::uint64_t framesWritten_ = 0;
    std::uint64_t bytesIn_ = 0;
};

}  // namespace cantovox
