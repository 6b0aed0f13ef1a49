/*
 * A top-level status window for link operations. It shows the link text, the COM text, a progress
 * bar from 0 to 100, a wait note and a Cancel button that only emits cancelRequested. setShown
 * centres the window on its owner when it appears, and closing it just hides it, so the same
 * object is shown again each time.
 */
#include "ui/status_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace cantovox {

namespace {
constexpr const char* kCaptionZh = "设备状态";
constexpr const char* kCaptionEn = "Device Staus";
constexpr const char* kWarnZh = "请稍等,可能需要几秒钟才能完成操作！";
constexpr const char* kWarnEn = "Please Wait for a moment!";
constexpr const char* kCancelZh = "取消";
constexpr const char* kCancelEn = "Cancel";
}  // namespace

// A null parent with Qt::Dialog makes this its own top-level window; owner_ is used only for
// centring.
StatusDialog::StatusDialog(QWidget* owner) : QWidget(nullptr, Qt::Dialog), owner_(owner) {
    setObjectName("Form2");
    setWindowTitle(QString::fromUtf8(kCaptionZh));
    // Together with closeEvent, this keeps the object alive when the user closes the window.
    setAttribute(Qt::WA_DeleteOnClose, false);

    linkLabel_ = new QLabel(this);
    linkLabel_->setObjectName("LinkLabel");
    comLabel_ = new QLabel(this);
    comLabel_->setObjectName("ComLabel");
    progress_ = new QProgressBar(this);
    progress_->setObjectName("RzProgressStatus1");
    // The range is 0 to 100, matching the clamp in setProgress.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setFormat("%p%");
    warnLabel_ = new QLabel(QString::fromUtf8(kWarnZh), this);
    warnLabel_->setObjectName("WarnLabel");
    warnLabel_->setWordWrap(true);
    cancel_ = new QPushButton(QString::fromUtf8(kCancelZh), this);
    cancel_->setObjectName("CancelBtn");
    connect(cancel_, &QPushButton::clicked, this, &StatusDialog::cancelRequested);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(linkLabel_, 0, 0);
    grid->addWidget(comLabel_, 0, 1, Qt::AlignRight);
    grid->addWidget(progress_, 1, 0, 1, 2);
    grid->addWidget(warnLabel_, 2, 0, 1, 2);
    grid->addWidget(cancel_, 3, 1, Qt::AlignRight);
    setMinimumWidth(340);
    // Drawn with a frame of its own: without a window manager it would melt into the page.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#Form2{background:#ffffff;border:1px solid #8a8f98;}"));
}

void StatusDialog::setLanguage(int uiLanguage) {
    const bool zh = uiLanguage == 1;
    setWindowTitle(QString::fromUtf8(zh ? kCaptionZh : kCaptionEn));
    warnLabel_->setText(QString::fromUtf8(zh ? kWarnZh : kWarnEn));
    cancel_->setText(QString::fromUtf8(zh ? kCancelZh : kCancelEn));
}

void StatusDialog::setLinkText(const QString& text) {
    linkLabel_->setText(text);
}

// The colour is a 0xRRGGBB value, as LinkLabel's colour is.
void StatusDialog::setLinkColour(std::uint32_t rgb) {
    QPalette p = linkLabel_->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    linkLabel_->setPalette(p);
}

void StatusDialog::setComText(const QString& text) {
    comLabel_->setText(text);
}

void StatusDialog::setProgress(int percent) {
    // Worked cases: 120 shows 100 and -5 shows 0.
    progress_->setValue(std::clamp(percent, 0, 100));
}

void StatusDialog::setShown(bool shown) {
    if (!shown) {
        hide();
        return;
    }
    if (!isVisible()) {
        // adjustSize comes first, so width() and height() are right for centring; if the owner is
        // hidden, placement is left to the system.
        adjustSize();
        if (owner_ != nullptr && owner_->isVisible()) {
            const QRect g = owner_->frameGeometry();
            move(g.center() - QPoint(width() / 2, height() / 2));
        }
        show();
    }
    // An already visible dialog is only raised, keeping the place it was moved to.
    raise();
}

QString StatusDialog::linkText() const {
    return linkLabel_->text();
}
QString StatusDialog::comText() const {
    return comLabel_->text();
}
int StatusDialog::progress() const {
    return progress_->value();
}

void StatusDialog::closeEvent(QCloseEvent* event) {
    // The close is refused and the window hidden instead, so the object stays for the next
    // setShown(true).
    event->ignore();
    hide();
}

}  // namespace cantovox
