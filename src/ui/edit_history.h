#pragma once
// The window's undo history: every edit of the box's sound settings is a step that Ctrl+Z
// takes back and Ctrl+Shift+Z (or Ctrl+Y) makes again, kept on a QUndoStack of bounded depth.
//
// What makes a step. The history stands between the window and its link port
// (UiContext::link) and notices every value the window sends, but it does not record the sends
// themselves: some edits change cells that the box changes on its own (an EQ reset, the
// microphone link copy) and some write the store before they send. It keeps the store as the
// last step left it instead, and when control is back in the event loop after an edit, or when
// a gesture ends (a marker dragged on the graph, a bar held with the mouse, a filter import),
// every cell of the sound groups that now differs belongs to the step. So one click, one typed
// value, one drag, one reset and one link copy are one step each.
//
// Undo and redo send the cells' values through the same send path as any edit (coalesced and
// acknowledged online, stored offline), then the controls and the graph show the store again.
// A download, a preset load and a mode recall start the history over: the box then holds
// something else.

#include <QObject>
#include <QUndoStack>
#include <memory>
#include <span>

#include "model/param_changes.h"
#include "model/param_table.h"
#include "ui/ui_context.h"

namespace cantovox {

class EditHistory : public QObject {
    Q_OBJECT
  public:
    // Steps kept; the oldest goes when a new one comes.
    static constexpr int kStepLimit = 200;

    // Puts itself in front of `ui.link`; the store as it is now is where the history starts.
    // Gestures are announced by their owners: the graph's drags, and the track bars held with
    // the mouse through the window's handler table.
    explicit EditHistory(UiContext& ui, QObject* parent = nullptr);
    // Gives the context its own link port back.
    ~EditHistory() override;

    QUndoStack& stack() { return stack_; }

    // Everything sent between the first begin and the last end is one step.
    void beginGesture();
    void endGesture();
    // The edits since the last step become a step now (nothing when nothing changed).
    void commit();
    // The box holds something else: no step to take back, and the store as it is now is where
    // the history starts again.
    void clear();
    // Take the last step back, make the next one again; nothing while a gesture is held.
    void undo();
    void redo();
    // Sends `writes` (device addresses) as one step, with the controls showing the result.
    void applyAsOneStep(std::span<const ParamWrite> writes);

  private:
    class RecordingPort;
    class Step;
    void noteSend();
    // Sends each write at its device address through the link port the history stands in front
    // of (the shown channels are put back afterwards).
    void send(std::span<const ParamWrite> writes);
    // Undo and redo: send, then the store is where the history stands and the controls show it.
    void sendWrites(std::span<const ParamWrite> writes);

    UiContext& ui_;
    LinkPort* inner_;
    std::unique_ptr<RecordingPort> port_;
    QUndoStack stack_;
    ParamTable committed_;
    int gestures_ = 0;
    bool commitQueued_ = false;
    bool sending_ = false;
};

}  // namespace cantovox
