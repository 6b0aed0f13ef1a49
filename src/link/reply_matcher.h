#pragma once
// ReplyMatcher: which request a frame from the box answers.
//
// The box answers requests in order, one reply per request it receives. When the program
// asks again because a reply is late, a slow box answers every copy, so for a request sent k
// times k replies come back. Only the first of them answers the request; the other k - 1
// must not be taken for the replies to the requests that follow. Value replies carry their
// group and first slot and are matched by them as well; mode names and system values carry no
// index and are matched by count and order alone.
//
// The receive parser asks the matcher about every complete data frame (and, in an upload,
// every acknowledgement) before it moves the transfer; the download sequence answers.

#include <cstdint>

namespace cantovox {

// What a frame is to the transfer under way.
enum class ReplyVerdict : std::uint8_t {
    Answer,  // the reply to the request in flight: it moves the transfer
    Extra,   // a further reply to a request already answered, or data during an upload:
             // dropped whole
    Stray,   // answers nothing that was asked (a device ID, a value of another group)
};

// A complete data frame from the box, as far as matching needs it.
struct ReplyInfo {
    bool bad = false;  // short, or its checksum failed: group and sub are not known
    int group = 0;     // G: the group, 30 and above a system reply
    int sub = 0;       // S: the first slot, or the sub-code of a system reply
};

class ReplyMatcher {
  public:
    virtual ~ReplyMatcher() = default;
    virtual ReplyVerdict dataReply(const ReplyInfo& reply) = 0;
    virtual ReplyVerdict acknowledgement() = 0;
};

}  // namespace cantovox
