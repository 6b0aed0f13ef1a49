// The traffic log of the device-link window.
#include <gtest/gtest.h>
#include <QSignalSpy>

#include "link/traffic_log.h"
#include "support/qt_wait.h"

namespace cantovox {
namespace {

// Lines are measured at 10 units per character, and the extent is the widest line so far plus 16:
// the first line sets 186, "short" leaves it, and the 47-character line raises it to 486, so the
// spy counts exactly two widenings.
TEST(HistoryListBox, AppendsSelectsAndWidensOnlyWhenWider) {
    test::ensureCoreApp();
    HistoryListBox log;
    log.setTextWidth([](const QString& t) { return 10 * static_cast<int>(t.size()); });
    QSignalSpy widened(&log, &HistoryListBox::horizontalExtentChanged);
    EXPECT_EQ(log.currentRow(), -1);

    log.LogLine("READ ERROR: x (5)");  // 17 characters: 170 + 16
    EXPECT_EQ(log.currentRow(), 0);
    EXPECT_EQ(log.horizontalExtent(), 186);
    log.LogLine("short");
    EXPECT_EQ(log.currentRow(), 1);
    EXPECT_EQ(log.horizontalExtent(), 186) << "a narrower line leaves the extent";
    log.LogLine("Removal of Cantovox DSPDevice VID=1984 PID=0419");
    EXPECT_EQ(log.horizontalExtent(), 10 * 47 + 16);
    EXPECT_EQ(widened.count(), 2);
    EXPECT_EQ(log.lines().size(), 3);

    // Clear empties the list and nothing else.
    log.clear();
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(log.currentRow(), -1);
    EXPECT_EQ(log.horizontalExtent(), 10 * 47 + 16);
}

// Logging kMaxLines + 3 numbered lines pushes out the three oldest, 0 to 2, so the list starts at
// "3", ends at kMaxLines + 2, and the selection stays on the newest row.
TEST(HistoryListBox, KeepsTheNewestLinesWhenFull) {
    test::ensureCoreApp();
    HistoryListBox log;
    for (int i = 0; i < HistoryListBox::kMaxLines + 3; ++i)
        log.LogLine(QString::number(i));
    EXPECT_EQ(log.count(), HistoryListBox::kMaxLines);
    EXPECT_EQ(log.lines().front(), "3");
    EXPECT_EQ(log.lines().back(), QString::number(HistoryListBox::kMaxLines + 2));
    EXPECT_EQ(log.currentRow(), HistoryListBox::kMaxLines - 1);
}

}  // namespace
}  // namespace cantovox
