// The TCP byte stream cut into frames: however the box's bytes are grouped into reads, the
// same frames come out, and garbage costs only itself.

#include <gtest/gtest.h>

#include <vector>

#include "link/stream_framer.h"
#include "link_harness.h"

namespace cantovox::test {
namespace {

// Every unit the framer hands on, as hex.
std::vector<std::string> frameAll(StreamFramer& f, const std::vector<Bytes>& reads) {
    std::vector<std::string> out;
    for (const Bytes& r : reads)
        f.push(r, [&](std::span<const std::uint8_t> u) { out.push_back(hex(u)); });
    return out;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A value reply, an acknowledgement, a name reply and the longest frame there is.
const Bytes kValue = {0xF5, 0xB2, 0x06, 0xB7, 0x00, 0x07, 0x2C, 0x01, 0xE0};
const Bytes kAck = {0xEE, 0xBB};
const Bytes kName = bytesOf(
    encodeFrame(wire::KindRead, wire::AddrModeName,
                std::vector<std::uint8_t>{'M', 'o', 'd', 'e', '1', ' ', ' ', ' ', ' ', ' ',
                                          ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
const Bytes kLongest = [] {
    std::vector<std::uint8_t> payload(wire::kMaxPayload);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i * 7);  // F5 and EE among them
    return bytesOf(encodeFrame(wire::KindRead, 0x0200, payload));
}();

TEST(StreamFramer, AFrameSplitAtEveryBytePositionComesOutWhole) {
    for (const Bytes& unit : {kValue, kAck, kName, kLongest}) {
        for (std::size_t cut = 1; cut < unit.size(); ++cut) {
            StreamFramer f;
            const Bytes a(unit.begin(), unit.begin() + static_cast<std::ptrdiff_t>(cut));
            const Bytes b(unit.begin() + static_cast<std::ptrdiff_t>(cut), unit.end());
            EXPECT_EQ(frameAll(f, {a, b}), std::vector<std::string>{hex(unit)})
                << "cut at " << cut << " of " << hex(unit);
            EXPECT_EQ(f.buffered(), 0u);
        }
        // One byte per read.
        StreamFramer f;
        std::vector<Bytes> bytes;
        for (const std::uint8_t b : unit)
            bytes.push_back({b});
        EXPECT_EQ(frameAll(f, bytes), std::vector<std::string>{hex(unit)});
    }
}

TEST(StreamFramer, FramesMergedInPairsAndTriplesComeOutOneByOne) {
    const std::vector<Bytes> units = {kValue, kAck, kName, kLongest, kAck};
    for (std::size_t n = 2; n <= 3; ++n) {
        for (std::size_t first = 0; first + n <= units.size(); ++first) {
            Bytes read;
            std::vector<std::string> want;
            for (std::size_t i = first; i < first + n; ++i) {
                read.insert(read.end(), units[i].begin(), units[i].end());
                want.push_back(hex(units[i]));
            }
            // Whole, and cut once at every position of the merged read.
            StreamFramer whole;
            EXPECT_EQ(frameAll(whole, {read}), want);
            for (std::size_t cut = 1; cut < read.size(); ++cut) {
                StreamFramer f;
                const Bytes a(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(cut));
                const Bytes b(read.begin() + static_cast<std::ptrdiff_t>(cut), read.end());
                ASSERT_EQ(frameAll(f, {a, b}), want)
                    << n << " units from " << first << ", cut " << cut;
            }
        }
    }
}

TEST(StreamFramer, GarbageIsSkippedAndTheHuntGoesOn) {
    struct Case {
        const char* what;
        Bytes read;
        std::vector<std::string> want;
    };
    Bytes badSum = kValue;
    badSum.back() ^= 0x01;
    const Case cases[] = {
        {"noise before", join({{0x00, 0x13, 0x55, 0xB2, 0xFF}, kValue}), {hex(kValue)}},
        {"a start byte with a wrong second byte", join({{0xF5, 0x00}, kValue}), {hex(kValue)}},
        {"a header with a wrong kind", join({{0xF5, 0xB2, 0x06, 0x42}, kAck}), {hex(kAck)}},
        {"a length byte below 4", join({{0xF5, 0xB2, 0x02, 0xB0}, kValue}), {hex(kValue)}},
        {"an acknowledgement with a wrong second byte", join({{0xEE, 0x00}, kAck}), {hex(kAck)}},
        // A stray F5 whose length byte claims the longest frame: it is handed on (the parser
        // finds its checksum wrong) and the frames it swallowed are still found.
        {"a stray start with a long length",
         join({{0xF5, 0xB2, 0xFE, 0xB0}, kValue, kName, kLongest}),
         {"", hex(kValue), hex(kName), hex(kLongest)}},
        {"a spoilt frame, then a good one", join({badSum, kValue}), {hex(badSum), hex(kValue)}},
    };
    for (const Case& c : cases) {
        StreamFramer f;
        std::vector<std::string> got = frameAll(f, {c.read});
        if (!c.want.empty() && c.want.front().empty()) {
            ASSERT_FALSE(got.empty()) << c.what;
            EXPECT_EQ(got.front().substr(0, 11), "F5 B2 FE B0") << c.what;
            got.erase(got.begin());
            EXPECT_EQ(got, std::vector<std::string>(c.want.begin() + 1, c.want.end())) << c.what;
        } else {
            EXPECT_EQ(got, c.want) << c.what;
        }
        EXPECT_EQ(f.buffered(), 0u) << c.what;
    }
}

TEST(StreamFramer, TheBufferStaysBoundedWhateverArrives) {
    StreamFramer f;
    // A megabyte of start bytes and header fragments, in reads of odd sizes.
    Bytes junk;
    for (int i = 0; i < 1 << 20; ++i)
        junk.push_back(i % 3 == 0 ? 0xF5 : i % 3 == 1 ? 0xB2 : 0xFF);
    std::size_t at = 0;
    int units = 0;
    for (std::size_t n = 1; at < junk.size(); n = n % 997 + 1) {
        const std::size_t len = std::min(n, junk.size() - at);
        f.push(std::span<const std::uint8_t>(junk).subspan(at, len),
               [&](std::span<const std::uint8_t>) { ++units; });
        at += len;
        ASSERT_LE(f.buffered(), StreamFramer::kCapacity);
    }
    // And a good frame after it all is found.
    std::vector<std::string> got = frameAll(f, {kValue, kValue});
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), hex(kValue));
}

// Over the link: a whole download from a box whose TCP replies arrive cut into small reads,
// or several in one read.
TEST(StreamFramer, ADownloadOverTcpWithSplitOrMergedReplies) {
    for (const std::size_t piece : {1u, 2u, 3u, 5u, 64u}) {
        LinkHarness h{LinkKind::Tcp};
        h.tcpPiece = piece;
        h.link.setSerialPorts({});
        h.link.hidDeviceChanged(false);
        ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 60'000)) << piece;
        for (int g = 0; g <= 18; ++g) {
            for (int s = 0; s < groupSizeOf(g); ++s)
                ASSERT_EQ(h.model.ParamStore.at(g, s), h.box.cells.at(g, s)) << piece;
        }
        EXPECT_EQ(h.ctx().PanelPasswordText, "1234");
        EXPECT_EQ(h.box.blockReads.size(), 19u) << "no request asked twice";
    }
}

}  // namespace
}  // namespace cantovox::test
