// The TCP reassembly: a byte stream from the box cut into frames and acknowledgements.
//
// The input after its first byte is the stream; the first byte chooses how it is cut into
// reads. Besides the sanitizers' checks: the same units come out whether the stream arrives
// whole, byte by byte or in the chosen pieces; every unit is a whole acknowledgement or a
// frame whose size its length byte gives; the buffer never holds more than its capacity.
// The stream then goes through the link's receive side mid-download.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "link/device_link.h"
#include "link/stream_framer.h"

namespace {

using namespace cantovox;
using fuzz::SinkTransport;

using Units = std::vector<std::vector<std::uint8_t>>;

void check(std::span<const std::uint8_t> u) {
    if (u.size() == 2) {
        if (u[0] != wire::AckStart || !isAckSecondByte(u[1]))
            std::abort();
        return;
    }
    if (u.size() < 7 || u[0] != wire::Sync0 || u[1] != wire::Sync1 || u[2] + 3u != u.size())
        std::abort();
    if (u[3] != wire::KindRead && u[3] != wire::KindWrite)
        std::abort();
}

Units frameInPieces(std::span<const std::uint8_t> stream, std::uint8_t seed, int mode) {
    StreamFramer framer;
    Units out;
    const auto sink = [&](std::span<const std::uint8_t> u) {
        check(u);
        out.emplace_back(u.begin(), u.end());
    };
    std::size_t at = 0;
    std::size_t piece = seed % 17 + 1;
    while (at < stream.size()) {
        std::size_t n = mode == 0 ? stream.size() : mode == 1 ? 1 : piece;
        n = std::min(n, stream.size() - at);
        framer.push(stream.subspan(at, n), sink);
        at += n;
        if (framer.buffered() > StreamFramer::kCapacity)
            std::abort();
        piece = (piece * 31 + seed) % 600 + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t seed = data[0];
    const std::span<const std::uint8_t> stream(data + 1, size - 1);

    const Units whole = frameInPieces(stream, seed, 0);
    if (frameInPieces(stream, seed, 1) != whole || frameInPieces(stream, seed, 2) != whole)
        std::abort();

    // Through the link, in the chosen pieces, while a download waits for replies.
    ModelContext model;
    SinkTransport tcp(LinkKind::Tcp);
    DeviceLink link(model, TransportSet{nullptr, nullptr, &tcp});
    link.context().linkKind = LinkKind::Tcp;
    link.setFastMode((seed & 0x80) != 0);
    link.RunLinkAction(LinkAction::Linking);
    std::size_t at = 0;
    std::size_t piece = seed % 17 + 1;
    while (at < stream.size()) {
        const std::size_t n = std::min(piece, stream.size() - at);
        link.bytesReceived(LinkKind::Tcp, stream.subspan(at, n));
        at += n;
        if ((piece & 3) == 0)
            link.transferTick();
        piece = (piece * 31 + seed) % 600 + 1;
        if (link.sequence().position() > 26 || link.sequence().extraReplies() < 0 ||
            link.sequence().copiesInFlight() < 0)
            std::abort();
    }
    return 0;
}
