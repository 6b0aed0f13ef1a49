// A search that fails says what it tried and why; the link button and the status dialog can
// cancel a search, and the link button never reads "Unlink" while the program is connecting.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app_fixture.h"
#include "link/link_observer.h"
#include "ui/offline_look.h"
#include "ui/status_dialog.h"
#include "ui/widgets/bitmap_button.h"

namespace cantovox::test {
namespace {

QString linkCaption(AppFixture& f) {
    return Control::of(f.w<QWidget>("LinkBtn"))->caption();
}

TEST(LinkFailureTest, TheFailureMessageNamesWhatWasTriedAndWhyAfterTheDesignedText) {
    AppFixture f;
    f.link->tcp().setHost(QStringLiteral("192.0.2.7"));
    f.link->tcp().setPortText(QStringLiteral("8899"));
    f.link->link().setSerialPorts({"/dev/ttyNONE"});
    f.virtualBox.faults().silent = true;
    f.link->link().LinkBtnClick(LinkButton::Link);
    for (int i = 0; i < 20 && f.shownMessages.empty(); ++i)
        f.advance(1000);
    ASSERT_EQ(f.shownMessages.size(), 1u);
    const QString shown = f.shownMessages[0];
    // Chinese at start: the designed text first, then the tries.
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("提示: 连接失败!\n\n已尝试:")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("USB: 未找到设备"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("\n- 串口 /dev/ttyNONE: ")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("\n- 网络 192.0.2.7:8899: ")))
        << shown.toStdString();

    // In English, after a box that stops answering in the middle of the download.
    f.controller->RzToolButton11Click();
    f.shownMessages.clear();
    f.virtualBox.faults().silent = false;
    f.link->link().LinkBtnClick(LinkButton::Link);
    // Past the first two positions, where a silent box is asked again and again.
    for (int i = 0; i < 200 && f.link->link().sequence().position() < 5; ++i)
        f.advance(20);
    ASSERT_FALSE(f.online());
    f.virtualBox.faults().silent = true;
    for (int i = 0; i < 100 && f.shownMessages.empty(); ++i)
        f.advance(1000);
    ASSERT_EQ(f.shownMessages.size(), 1u);
    EXPECT_TRUE(f.shownMessages[0].startsWith(QStringLiteral("Confirm: Off Line!\n\nTried:")))
        << f.shownMessages[0].toStdString();
    EXPECT_TRUE(f.shownMessages[0].contains(
        QStringLiteral("network 192.0.2.7:8899: the box stopped answering during the download")))
        << f.shownMessages[0].toStdString();
}

TEST(LinkFailureTest, TheLinkButtonReadsCancelWhileConnectingAndCancelsTheSearch) {
    AppFixture f;
    EXPECT_EQ(linkCaption(f), QString::fromUtf8("联机"));
    f.virtualBox.faults().silent = true;
    QTest::mouseClick(f.w<QWidget>("LinkBtn"), Qt::LeftButton);
    EXPECT_TRUE(f.link->link().timer(LinkTimer::Search).enabled);
    EXPECT_EQ(linkCaption(f), QString::fromUtf8("取消"));
    EXPECT_NE(linkCaption(f), QString::fromUtf8("断开"));
    f.advance(1500);
    EXPECT_EQ(linkCaption(f), QString::fromUtf8("取消"));

    // A click on it now stops the search instead of starting it again.
    QTest::mouseClick(f.w<QWidget>("LinkBtn"), Qt::LeftButton);
    EXPECT_FALSE(f.link->link().timer(LinkTimer::Search).enabled);
    EXPECT_FALSE(f.controller->statusDialog().isVisible());
    EXPECT_EQ(linkCaption(f), QString::fromUtf8("联机"));
    f.advance(5000);
    EXPECT_TRUE(f.shownMessages.empty());  // a cancelled search does not fail

    // The status dialog's Cancel does the same, in the middle of the download too.
    f.virtualBox.faults().silent = false;
    f.link->link().LinkBtnClick(LinkButton::Link);
    StatusDialog& dialog = f.controller->statusDialog();
    for (int i = 0; i < 40 && !f.link->link().timer(LinkTimer::Transfer).enabled; ++i)
        f.advance(100);
    ASSERT_TRUE(f.link->link().timer(LinkTimer::Transfer).enabled);
    EXPECT_EQ(linkCaption(f), QString::fromUtf8("取消"));
    f.controller->RzToolButton11Click();  // the language switch keeps the role
    EXPECT_EQ(linkCaption(f), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(f.link->link().timer(LinkTimer::Transfer).enabled);
    EXPECT_FALSE(f.online());
    EXPECT_EQ(linkCaption(f), QStringLiteral("Link"));

    ASSERT_TRUE(f.connect());
    EXPECT_EQ(linkCaption(f), QStringLiteral("Unlink"));
}

// Offline, the values are the program's own: greyed, with a line saying so, until the first
// download; a later loss of the link keeps the values read.
TEST(OfflineLookTest, ValuesLookGreyedUntilTheFirstDownload) {
    AppFixture f;
    OfflineLook* look = f.controller->offlineLook();
    ASSERT_NE(look, nullptr);
    auto* gain = f.w<QWidget>("MusGainEdit1");
    auto* line = f.w<QLabel>("OfflineValuesLabel");
    EXPECT_NE(gain->graphicsEffect(), nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QString::fromUtf8("未从设备读取"));
    f.controller->RzToolButton11Click();
    EXPECT_EQ(line->text(), QStringLiteral("Values not read from a box"));
    EXPECT_EQ(f.w<QWidget>("IPstrEdit")->graphicsEffect(), nullptr);  // typed, not read

    ASSERT_TRUE(f.connect());
    EXPECT_TRUE(look->valuesRead());
    EXPECT_EQ(gain->graphicsEffect(), nullptr);
    EXPECT_FALSE(line->isVisible());
    f.link->link().LinkBtnClick(LinkButton::UnLink);
    EXPECT_EQ(gain->graphicsEffect(), nullptr);
    EXPECT_FALSE(line->isVisible());
}

}  // namespace
}  // namespace cantovox::test
