/*
 * Builds the trace panel: a check box that mirrors FrameTrace's enabled flag, and a fixed-width
 * list that copies the trace's lines. The lines already held by the trace are copied once at
 * construction. After that, each new line, dropped batch and clear reported by the trace is
 * applied to the list, so the list follows the trace's order and its bound.
 */
#include "ui/traffic_view.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QVBoxLayout>

#include "link/frame_trace.h"

namespace cantovox {

TrafficView::TrafficView(FrameTrace& trace, QWidget* parent) : QWidget(parent), trace_(trace) {
    switch_ = new QCheckBox(QStringLiteral("Show frames (sent >>, received <<)"), this);
    switch_->setObjectName(QStringLiteral("TraceCheckBox"));
    switch_->setChecked(trace_.enabled());
    frames_ = new QListWidget(this);
    frames_->setObjectName(QStringLiteral("FrameListBox"));
    frames_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    frames_->setUniformItemSizes(true);
    frames_->setVisible(trace_.enabled());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(switch_);
    col->addWidget(frames_, 1);

    for (const QString& line : trace_.lines())
        frames_->addItem(line);
    // The box and the trace update each other: a toggle switches the trace, and enabledChanged
    // sets the box back. setChecked with the state the box already has emits no toggled, so the
    // two never loop.
    connect(switch_, &QCheckBox::toggled, this, [this](bool on) { trace_.setEnabled(on); });
    connect(&trace_, &FrameTrace::enabledChanged, this, [this](bool on) {
        switch_->setChecked(on);
        frames_->setVisible(on);
    });
    connect(&trace_, &FrameTrace::lineAdded, this, [this](const QString& line) {
        frames_->addItem(line);
        frames_->scrollToBottom();
    });
    // The trace drops its oldest lines, so the same number of items is taken from the top of the
    // list. The loop stops early if the list runs empty first.
    connect(&trace_, &FrameTrace::linesDropped, this, [this](int count) {
        for (int i = 0; i < count && frames_->count() > 0; ++i)
            delete frames_->takeItem(0);
    });
    connect(&trace_, &FrameTrace::cleared, frames_, &QListWidget::clear);
}

}  // namespace cantovox
