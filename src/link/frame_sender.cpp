/*
 * Turns each send request into one encoded DeviceFrame and writes its bytes to the context's
 * current transport. Text commands to the mode-save address are split into index and name and
 * passed to SendModeSave. A group step becomes a block read, a mode-name read, a system-value read
 * or a block write of the stored parameter row, depending on position and write mode.
 */
#include "link/frame_sender.h"

#include <algorithm>
#include <string>

#include "model/group_tables.h"

namespace cantovox {

void FrameSender::write(const DeviceFrame& frame) {
    // Counted before the transport is looked up, so a frame is counted even when there is no
    // transport to take it.
    ++framesWritten_;
    if (Transport* t = ctx_.transport())
        t->writeFrame(frame.view());
}

void FrameSender::SendValueFrame(std::uint8_t kind, std::uint16_t address, std::uint16_t value) {
    write(encodeValueFrame(kind, address, value));
}

void FrameSender::SendFrame(std::uint8_t kind, std::uint16_t address,
                            std::span<const std::uint8_t> payload) {
    write(encodeFrame(kind, address, payload));
}

void FrameSender::SendTextCommand(std::uint16_t address, std::string_view text) {
    if (address == wire::AddrModeSave) {
        // The first byte is the mode index and the name starts after the separator byte: text
        // "\x03\0Bass" gives index 3 and name "Bass". Text of two bytes or fewer gives an empty
        // name, and empty text gives index 0.
        const int index = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
        const std::string_view name = text.size() > 2 ? text.substr(2) : std::string_view{};
        SendModeSave(index, name);
        return;
    }
    const std::string bytes = toBoxText(text);
    SendFrame(wire::KindWrite, address,
              {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

void FrameSender::SendModeSave(int index, std::string_view name) {
    const auto payload = encodeModeSavePayload(index, name);
    SendFrame(wire::KindWrite, wire::AddrModeSave, payload);
}

void FrameSender::SendSystemCommand(std::uint8_t code) {
    if (code != wire::CmdHandshake && code != wire::CmdKeepAlive && code != wire::CmdDisconnect) {
        return;
    }
    SendValueFrame(wire::KindWrite, wire::AddrSystemCommand, code);
}

void FrameSender::SendGroupStep(int position, int chunk, int writeMode) {
    const LinkKind kind = ctx_.linkKind;
    const int first = blockFirstSlot(kind, chunk);
    if (writeMode == 0) {
        if (position >= 0 && position <= 18) {
            write(encodeBlockRead(position, first));
        } else if (position == 19) {
            SendFrame(wire::KindRead, wire::AddrModeName, namePayload_);
        } else if (position >= 20 && position <= 24) {
            // Position 22, for example, reads AddrModeSave + 2 with no payload.
            SendFrame(wire::KindRead,
                      static_cast<std::uint16_t>(wire::AddrModeSave + position - 20), {});
        }
        return;
    }
    const int group = position;
    if (group < 0 || group >= wire::kBlockGroupLimit)
        return;
    int count = blockWriteCount(kind, groupSizeOf(group), first);
    // Never read past the row: the cells stop at slot 164.
    count = std::clamp(count, 0, std::max(0, kSlotCount - first));
    const auto& row = ctx_.model.ParamStore.row(group);
    const std::span<const std::int32_t> values =
        first < kSlotCount ? std::span<const std::int32_t>(row.data() + first, count)
                           : std::span<const std::int32_t>{};
    write(encodeBlockWrite(group, first, values));
}

}  // namespace cantovox
