/*
 * Routes every message box and question through one object. Plain messages carry the application
 * title as caption, and link messages carry their own caption. chinese() picks the text when each
 * message is shown, treating a missing language source or a value of 1 as Chinese. Plain messages
 * open a non-blocking box, or go to the sink when one is set. Questions open a blocking box, or
 * are answered by the question sink.
 */
#include "ui/messages.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "link/link_observer.h"

namespace cantovox {

MessageCentre::MessageCentre(const std::int32_t* uiLanguage, QWidget* owner)
    : uiLanguage_(uiLanguage), owner_(owner) {}

void MessageCentre::ShowLocalizedMessage(const QString& chinese, const QString& english) {
    show(applicationTitle(), this->chinese() ? chinese : english);
}

void MessageCentre::ShowErrorReport(const QString& text) {
    show(applicationTitle(), text);
}

void MessageCentre::showLinkMessage(const LinkMessage& message) {
    const bool zh = chinese();
    show(QString::fromUtf8(zh ? message.caption.chinese : message.caption.english),
         QString::fromUtf8(zh ? message.text.chinese : message.text.english));
}

bool MessageCentre::askQuestion(const QString& caption, const QString& text, Buttons buttons) {
    if (questionSink_)
        return questionSink_(caption, text);
    const bool yesNo = buttons == Buttons::YesNo;
    // The escape button makes Esc or closing the box return No or Cancel, so askQuestion gives
    // false.
    QMessageBox box(
        QMessageBox::Question, caption, text,
        yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok | QMessageBox::Cancel, owner_);
    box.setEscapeButton(yesNo ? QMessageBox::No : QMessageBox::Cancel);
    // Chinese button texts are set only in Chinese; in English the standard button texts stay.
    if (chinese()) {
        if (yesNo) {
            box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
            box.button(QMessageBox::No)->setText(QStringLiteral("否"));
        } else {
            box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
            box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
        }
    }
    const int answer = box.exec();
    // exec returns the clicked standard button; only Yes or Ok counts as agreement.
    return answer == (yesNo ? QMessageBox::Yes : QMessageBox::Ok);
}

void MessageCentre::show(const QString& caption, const QString& text) {
    if (sink_) {
        sink_(caption, text);
        return;
    }
    // The box lives on the heap and is deleted when it closes. show returns at once, so the caller
    // goes on without a nested event loop.
    auto* box = new QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

}  // namespace cantovox
