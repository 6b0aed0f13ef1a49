/*
 * Records link traffic as timestamped hex lines, with panel-password payloads and checksums
 * masked. record() keeps one MaskState per direction and link kind, so a password frame split
 * across chunks of one stream is still masked. TracedTransport records frames going out and bytes
 * coming in; serial reads are recorded through TracedSerialInput as the receiver pulls them from
 * the port.
 */
#include "link/frame_trace.h"

#include <QTime>
#include <algorithm>

#include "link/device_frame.h"

namespace cantovox {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The header of a panel-password frame: sync, sync, length, kind, 0x1E, 0x05.
bool passwordHeader(const std::array<std::uint8_t, 6>& h) {
    return h[0] == wire::Sync0 && h[1] == wire::Sync1 &&
           (h[3] == wire::KindWrite || h[3] == wire::KindRead) &&
           h[4] == (wire::AddrPanelPassword >> 8) && h[5] == (wire::AddrPanelPassword & 0xFF);
}

int streamIndex(TraceDirection direction, LinkKind kind) {
    // Received streams follow all Sent streams, so Received with kind k lands at kLinkKindCount +
    // k.
    return static_cast<int>(direction) * kLinkKindCount + static_cast<int>(kind);
}

// The bytes a serial read takes, passed on to the link and recorded on the way.
class TracedSerialInput final : public SerialInput {
  public:
    TracedSerialInput(SerialInput& port, FrameTrace& trace) : port_(port), trace_(trace) {}
    std::size_t bytesWaiting() const override { return port_.bytesWaiting(); }
    std::size_t read(std::span<std::uint8_t> out) override {
        const std::size_t n = port_.read(out);
        if (n > 0)
            trace_.record(TraceDirection::Received, LinkKind::Com, out.first(n));
        return n;
    }

  private:
    SerialInput& port_;
    FrameTrace& trace_;
};

}  // namespace

FrameTrace::FrameTrace(QObject* parent)
    : QObject(parent),
      clock_([] { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")); }) {}

void FrameTrace::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    // Mask states are dropped on every switch, so a frame half-seen before the switch cannot mask
    // unrelated bytes after it.
    masks_ = {};
    emit enabledChanged(on);
}

QString FrameTrace::hexText(std::span<const std::uint8_t> bytes, MaskState& state) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()) * 3);
    // A masked payload reads "****" once, whatever its length, so the view does not even
    // tell how long the password is.
    bool payloadShown = false;
    const auto add = [&out](const QString& token) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += token;
    };
    for (const std::uint8_t b : bytes) {
        // A header with length byte 8 masks the next 4 bytes as one "****" and the byte after them
        // as "**". payloadShown is local to the call, so a payload split across two chunks shows
        // "****" once in each chunk.
        if (state.maskLeft > 0) {
            --state.maskLeft;
            if (!payloadShown)
                add(QStringLiteral("****"));
            payloadShown = true;
        } else if (state.maskSum) {
            state.maskSum = false;
            payloadShown = false;
            add(QStringLiteral("**"));
        } else {
            const char pair[2] = {kHex[b >> 4], kHex[b & 0x0F]};
            add(QString::fromLatin1(pair, 2));
        }
        // Slide the header window over the stream; a password frame's header masks what
        // follows it: its payload (length minus four bytes) and its checksum.
        if (state.tailSize == 5) {
            std::array<std::uint8_t, 6> header{};
            for (std::size_t i = 0; i < 5; ++i)
                header[i] = state.tail[i];
            header[5] = b;
            // The test runs after the current byte is printed, so the header's last byte stays
            // visible. While a mask is pending, no new header is looked for inside it. A length
            // byte below 4 masks only the checksum.
            if (state.maskLeft == 0 && !state.maskSum && passwordHeader(header)) {
                state.maskLeft = std::max(0, header[2] - 4);
                state.maskSum = true;
            }
            for (std::size_t i = 0; i < 4; ++i)
                state.tail[i] = state.tail[i + 1];
            state.tail[4] = b;
        } else {
            state.tail[static_cast<std::size_t>(state.tailSize++)] = b;
        }
    }
    return out;
}

void FrameTrace::record(TraceDirection direction, LinkKind kind,
                        std::span<const std::uint8_t> bytes) {
    if (!enabled_ || bytes.empty())
        return;
    MaskState& mask = masks_[static_cast<std::size_t>(streamIndex(direction, kind))];
    const QString line =
        clock_() +
        (direction == TraceDirection::Sent ? QStringLiteral("  >> ") : QStringLiteral("  << ")) +
        QString::fromLatin1(linkKindName(kind)).leftJustified(8) + hexText(bytes, mask);
    if (lines_.size() >= kMaxLines) {
        // Drops just enough lines that the list stays at kMaxLines after the append; at 5000
        // lines, one line is dropped.
        const int drop = static_cast<int>(lines_.size()) - kMaxLines + 1;
        lines_.remove(0, drop);
        emit linesDropped(drop);
    }
    lines_.append(line);
    emit lineAdded(line);
}

void FrameTrace::clear() {
    // Mask states are kept, so a password frame already under way is still masked after a clear.
    lines_.clear();
    emit cleared();
}

TracedTransport::TracedTransport(Transport& inner, FrameTrace& trace)
    : inner_(inner), trace_(trace) {
    // Takes the inner transport's receiver slot so that received bytes reach bytesReceived; the
    // destructor sets that slot back to null.
    inner_.setReceiver(this);
}

TracedTransport::~TracedTransport() {
    inner_.setReceiver(nullptr);
}

bool TracedTransport::open() {
    const bool ok = inner_.open();
    if (onOpen_)
        onOpen_(ok);
    return ok;
}

bool TracedTransport::writeFrame(std::span<const std::uint8_t> frame) {
    // Recorded before the write, so the frame shows in the trace even if the inner transport
    // refuses it.
    trace_.record(TraceDirection::Sent, inner_.kind(), frame);
    return inner_.writeFrame(frame);
}

void TracedTransport::bytesReceived(LinkKind kind, std::span<const std::uint8_t> bytes) {
    trace_.record(TraceDirection::Received, kind, bytes);
    if (receiver_ != nullptr)
        receiver_->bytesReceived(kind, bytes);
}

void TracedTransport::serialReadyRead(SerialInput& port, std::size_t count) {
    if (receiver_ == nullptr)
        return;
    // With tracing off, the port is passed on unwrapped.
    if (!trace_.enabled()) {
        receiver_->serialReadyRead(port, count);
        return;
    }
    TracedSerialInput traced(port, trace_);
    receiver_->serialReadyRead(traced, count);
}

}  // namespace cantovox
