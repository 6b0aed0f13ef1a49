#pragma once
// The traffic view of the device-link window: every frame sent to the box and every chunk of
// bytes received from it, as a line of hexadecimal with its direction, link kind and time.
// Off by default (a running link writes about fifty frames a second); bounded like the
// traffic log, so a long run cannot fill memory.
//
// Panel passwords (address 0x1E05, in either direction) never show: their payload reads
// "****" and their checksum "**", also when a frame is split across two received chunks.
//
// Non-visual: a view follows through the signals. The transports are tapped by
// TracedTransport, which sits between the link and a real transport.

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "link/transport.h"

namespace cantovox {

enum class TraceDirection : std::uint8_t { Sent, Received };

class FrameTrace : public QObject {
    Q_OBJECT
  public:
    // Lines kept, as many as the traffic log keeps.
    static constexpr int kMaxLines = 5000;
    // The time text of a line ("hh:mm:ss.zzz" of the local clock unless replaced).
    using Clock = std::function<QString()>;

    explicit FrameTrace(QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Records one frame written or one chunk read; nothing while switched off.
    void record(TraceDirection direction, LinkKind kind, std::span<const std::uint8_t> bytes);
    void clear();

    const QStringList& lines() const { return lines_; }
    int count() const { return static_cast<int>(lines_.size()); }

    // The hexadecimal text of `bytes` with panel-password payloads masked; `state` carries a
    // frame split across chunks of one stream from one call to the next.
    struct MaskState {
        std::array<std::uint8_t, 5> tail{};  // the last header bytes seen, oldest first
        int tailSize = 0;
        int maskLeft = 0;      // payload bytes still to mask
        bool maskSum = false;  // the checksum after them too
    };
    static QString hexText(std::span<const std::uint8_t> bytes, MaskState& state);

  signals:
    void lineAdded(const QString& line);
    void linesDropped(int count);
    void cleared();
    void enabledChanged(bool on);

  private:
    QStringList lines_;
    bool enabled_ = false;
    Clock clock_;
    // One stream per direction and link kind.
    std::array<MaskState, 2 * kLinkKindCount> masks_{};
};

// A transport with its traffic recorded: frames written and bytes received pass through
// unchanged (serial bytes as the link reads them from the port).
class TracedTransport final : public Transport, private LinkReceiver {
  public:
    TracedTransport(Transport& inner, FrameTrace& trace);
    ~TracedTransport() override;
    TracedTransport(const TracedTransport&) = delete;
    TracedTransport& operator=(const TracedTransport&) = delete;

    // Told the result of every open() (a serial port that would not open, say).
    void setOpenListener(std::function<void(bool ok)> listener) { onOpen_ = std::move(listener); }

    LinkKind kind() const override { return inner_.kind(); }
    bool open() override;
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    bool writeFrame(std::span<const std::uint8_t> frame) override;
    void setPortName(const std::string& name) override { inner_.setPortName(name); }

  private:
    void bytesReceived(LinkKind kind, std::span<const std::uint8_t> bytes) override;
    void serialReadyRead(SerialInput& port, std::size_t count) override;

    Transport& inner_;
    FrameTrace& trace_;
    std::function<void(bool)> onOpen_;
};

}  // namespace cantovox
