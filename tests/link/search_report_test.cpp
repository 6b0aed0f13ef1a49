// What the failure message lists: one line per way tried, in order, with its reason; the
// once-a-second repeats of a try and the step past the serial list add nothing.
#include "link/search_report.h"

#include <gtest/gtest.h>

namespace cantovox {
namespace {

TEST(SearchReportTest, OneLinePerWayTriedWithItsReason) {
    SearchReport r;
    r.attempt(kComLabelUsb);
    r.attempt(kComLabelUsb);
    r.attempt("/dev/ttyS0");
    r.serialOpened(false, QStringLiteral("Permission denied"));
    r.attempt("/dev/ttyUSB0");
    r.serialOpened(true, {});
    r.attempt("");  // past the end of the list
    r.attempt(kComLabelNetwork);
    r.tcpError(QStringLiteral("Connection refused"));
    r.attempt(kComLabelNetwork);
    EXPECT_EQ(r.details(true, "10.0.0.9:8899").english,
              "Tried:\n- USB: no answer to the handshake\n"
              "- serial port /dev/ttyS0: cannot be opened (Permission denied)\n"
              "- serial port /dev/ttyUSB0: no answer to the handshake\n"
              "- network 10.0.0.9:8899: Connection refused");

    r.reset();
    r.attempt(kComLabelNetwork);
    r.tcpConnected();
    EXPECT_EQ(r.details(false, "h:1").english,
              "Tried:\n- USB: no box among the USB devices\n"
              "- network h:1: connected, but no answer to the handshake");
    r.transferStarted();
    r.tcpError(QStringLiteral("Remote host closed"));  // the box went away mid-download
    EXPECT_EQ(r.details(false, "h:1").english,
              "Tried:\n- USB: no box among the USB devices\n"
              "- network h:1: the box stopped answering during the download");
    const LinkMessage m = r.failureMessage(link_message::LinkFailed, false, "h", "1");
    EXPECT_EQ(std::string(m.text.english).rfind("Off Line!\n\nTried:", 0), 0u);
    EXPECT_EQ(std::string(m.text.chinese).rfind("连接失败!\n\n已尝试:", 0), 0u);
}

}  // namespace
}  // namespace cantovox
