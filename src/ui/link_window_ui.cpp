/*
 * Builds the device-link window: a device list, a copy of the link's history log, a traffic view
 * and two buttons. The history list mirrors the link's HistoryListBox through its lineAdded,
 * linesDropped and cleared signals, after first copying the lines already logged. The device list
 * is reread whenever the HID transport reports a change and each time the window is shown. Closing
 * only hides it, and toggle shows or hides it.
 */
#include "ui/link_window_ui.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/link_window.h"
#include "ui/traffic_view.h"

namespace cantovox {

DeviceLinkView::DeviceLinkView(DeviceLinkWindow& link, QWidget* parent)
    : QWidget(parent, Qt::Window), link_(link) {
    setObjectName("Form3");
    setWindowTitle(QString::fromUtf8("系统"));
    resize(560, 420);

    devices_ = new QListWidget(this);
    devices_->setObjectName("DevListBox");
    devices_->setMaximumHeight(90);
    history_ = new QListWidget(this);
    history_->setObjectName("HistoryListBox");
    history_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tcpButton_ = new QPushButton(QString::fromUtf8("TCP连接"), this);
    tcpButton_->setObjectName("TcpBtn");
    clearButton_ = new QPushButton("Clear", this);
    clearButton_->setObjectName("Button3");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(tcpButton_);
    buttons->addStretch(1);
    buttons->addWidget(clearButton_);
    auto* col = new QVBoxLayout(this);
    col->addWidget(new QLabel("USB HID", this));
    col->addWidget(devices_);
    col->addWidget(history_, 1);
    col->addWidget(new TrafficView(link_.trace(), this), 1);
    col->addLayout(buttons);

    HistoryListBox& log = link_.history();
    // Lets the log measure text with the list's own font.
    log.setTextWidth([this](const QString& text) {
        return QFontMetrics(history_->font()).horizontalAdvance(text);
    });
    // Lines logged before this view existed are copied first; the connections below only bring
    // later ones.
    for (const QString& line : log.lines())
        history_->addItem(line);
    connect(&log, &HistoryListBox::lineAdded, this, [this](const QString& text) {
        history_->addItem(text);
        // Selecting the newest row keeps the latest line in view.
        history_->setCurrentRow(history_->count() - 1);
    });
    connect(&log, &HistoryListBox::linesDropped, this, [this](int count) {
        // Removes up to count rows from the top and stops early once the list is empty. takeItem
        // hands the item over, so it is deleted here.
        for (int i = 0; i < count && history_->count() > 0; ++i)
            delete history_->takeItem(0);
    });
    connect(&log, &HistoryListBox::cleared, history_, &QListWidget::clear);
    connect(tcpButton_, &QPushButton::clicked, this, [this] { link_.TcpBtnClick(); });
    connect(clearButton_, &QPushButton::clicked, this, [this] {
        link_.Button3Click();
        // Clears the traffic view's trace as well as the link's own Clear action.
        link_.trace().clear();
    });
    connect(&link_.hid(), &HidTransport::deviceChanged, this, [this] { refreshDevices(); });
    // Hidden at start; toggle or a show brings it up.
    hide();
}

void DeviceLinkView::refreshDevices() {
    devices_->clear();
    devices_->addItems(link_.hid().deviceLines());
    devices_->setCurrentRow(link_.hid().selectedIndex());
}

void DeviceLinkView::toggle() {
    if (isVisible()) {
        hide();
        return;
    }
    show();
    raise();
    activateWindow();
}

void DeviceLinkView::closeEvent(QCloseEvent* event) {
    // Ignoring the close keeps the widget alive, so toggle can show it again.
    event->ignore();
    hide();
}

void DeviceLinkView::showEvent(QShowEvent* event) {
    // Devices found or lost while the window was hidden appear as soon as it opens.
    refreshDevices();
    QWidget::showEvent(event);
}

}  // namespace cantovox
