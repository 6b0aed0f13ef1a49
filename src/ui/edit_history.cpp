#include "ui/edit_history.h"

#include <QUndoCommand>

#include "model/addressing.h"
#include "model/filter_import.h"
#include "model/page_selection.h"
#include "ui/control_binding.h"

namespace cantovox {

// The window's link port with the history listening: every call goes on to the port it
// stands in front of.
class EditHistory::RecordingPort : public LinkPort {
  public:
    RecordingPort(EditHistory& history, LinkPort& inner) : history_(history), inner_(inner) {}

    void sendParam(int pageAddress, std::int32_t value) override {
        inner_.sendParam(pageAddress, value);
        history_.noteSend();
    }
    void sendParamAndWait(int pageAddress, std::int32_t value) override {
        inner_.sendParamAndWait(pageAddress, value);
        history_.noteSend();
    }
    void sendTextCommand(int address, const std::string& text) override {
        inner_.sendTextCommand(address, text);
    }
    void sendSystemCommand(std::uint8_t code) override { inner_.sendSystemCommand(code); }
    bool online() const override { return inner_.online(); }
    std::string modeName(int index) const override { return inner_.modeName(index); }
    std::string panelPassword() const override { return inner_.panelPassword(); }
    void setPanelPassword(const std::string& text) override { inner_.setPanelPassword(text); }
    int firstConnectionMarker() const override { return inner_.firstConnectionMarker(); }
    void setFirstConnectionMarker(int value) override { inner_.setFirstConnectionMarker(value); }

  private:
    EditHistory& history_;
    LinkPort& inner_;
};

// One step: the cells it changed, with their values before and after. Pushing it does not
// send anything: the edit has already been made.
class EditHistory::Step : public QUndoCommand {
  public:
    Step(EditHistory& history, ParamChange change)
        : history_(history), change_(std::move(change)) {}

    void undo() override { history_.sendWrites(change_.before); }
    void redo() override {
        if (pushed_) {
            pushed_ = false;
            return;
        }
        history_.sendWrites(change_.after);
    }

  private:
    EditHistory& history_;
    ParamChange change_;
    bool pushed_ = true;
};

EditHistory::EditHistory(UiContext& ui, QObject* parent)
    : QObject(parent),
      ui_(ui),
      inner_(ui.link),
      port_(std::make_unique<RecordingPort>(*this, *ui.link)),
      committed_(ui.model.ParamStore) {
    stack_.setUndoLimit(kStepLimit);
    ui_.link = port_.get();
}

EditHistory::~EditHistory() {
    if (ui_.link == port_.get())
        ui_.link = inner_;
}

void EditHistory::noteSend() {
    // A refresh runs the change handlers with sending suppressed: that shows, it edits nothing.
    if (sending_ || ui_.model.SendSuppressed || ui_.model.Refreshing || gestures_ > 0)
        return;
    if (commitQueued_)
        return;
    commitQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            commitQueued_ = false;
            commit();
        },
        Qt::QueuedConnection);
}

void EditHistory::beginGesture() {
    // What was edited before the gesture is a step of its own.
    if (gestures_++ == 0)
        commit();
}

void EditHistory::endGesture() {
    if (gestures_ > 0 && --gestures_ == 0)
        commit();
}

void EditHistory::commit() {
    ParamChange change = DiffParams(committed_, ui_.model.ParamStore);
    committed_ = ui_.model.ParamStore;
    if (!change.empty())
        stack_.push(new Step(*this, std::move(change)));
}

void EditHistory::clear() {
    stack_.clear();
    committed_ = ui_.model.ParamStore;
    // A gesture cut short by what cleared the history (a download during a drag) is over.
    gestures_ = 0;
}

void EditHistory::undo() {
    // While a marker or a bar is held, the values are the gesture's until it is let go.
    if (gestures_ > 0)
        return;
    commit();
    stack_.undo();
}

void EditHistory::redo() {
    if (gestures_ > 0)
        return;
    commit();
    stack_.redo();
}

void EditHistory::applyAsOneStep(std::span<const ParamWrite> writes) {
    commit();
    send(writes);
    commit();
    RefreshAllPages(ui_);
    committed_ = ui_.model.ParamStore;
}

void EditHistory::sendWrites(std::span<const ParamWrite> writes) {
    send(writes);
    RefreshAllPages(ui_);
    committed_ = ui_.model.ParamStore;
}

void EditHistory::send(std::span<const ParamWrite> writes) {
    sending_ = true;
    ModelContext& m = ui_.model;
    const ChannelSelection shown = m.Selection;
    for (const ParamWrite& w : writes) {
        SelectDeviceChannel(m.Selection, groupOf(w.address));
        const int pageAddress = pageAddressOfDevice(w.address);
        if (ToDeviceAddress(m.Selection, pageAddress) == w.address) {
            inner_->sendParam(pageAddress, w.value);
        } else {
            // A cell no page address names (microphone 2's copy of the link cell, which the
            // box keeps itself): the store takes it back, nothing is sent.
            m.ParamStore.set(w.address, w.value);
        }
    }
    m.Selection = shown;
    sending_ = false;
}

}  // namespace cantovox
