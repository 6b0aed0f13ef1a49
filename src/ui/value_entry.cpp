/*
 * Handles typed, stepped and wheel entry in the value edit boxes, the EditBoxes that have a codec.
 * An application-wide event filter, installed by attach, routes key presses, focus loss and wheel
 * turns inside the attached window to the handlers. All of them share BindingState. CurrentEdit is
 * the box being edited, LastGoodText is its last accepted text, restored when a commit fails,
 * EditDirty marks typing not yet committed, and WheelArmed lets the wheel step. Edits reach the
 * model through CommitEditText, which parses the current box's text and passes it to
 * SetControlValue with a step code (set, up or down).
 */
#include "ui/value_entry.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include "model/value_codec.h"
#include "presets/preset_hooks.h"
#include "ui/control_binding.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/spin_buttons.h"
#include "ui/widgets/track_bar.h"

namespace cantovox {

namespace {

bool isArrow(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

bool isModifierOrNavigation(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool isValueEditBox(const EditBox* box) {
    return box != nullptr && box->codec().has_value();
}

ValueEntry::ValueEntry(UiContext& ui, QObject* parent) : QObject(parent), ui_(ui) {}

// The filter is removed only if attach ran and the application object still exists.
ValueEntry::~ValueEntry() {
    if (window_ != nullptr && qApp != nullptr)
        qApp->removeEventFilter(this);
}

void ValueEntry::attach(QWidget* window) {
    window_ = window;
    // The filter is application-wide, so it sees events sent to every child box. eventFilter then
    // keeps only the widgets whose window is window_.
    qApp->installEventFilter(this);
}

EditBox* ValueEntry::editAt(int address) const {
    return dynamic_cast<EditBox*>(ui_.registry.control(address));
}

void ValueEntry::CommitEditText(int stepCode) {
    BindingState& s = ui_.state;
    EditBox* edit = s.CurrentEdit;
    if (edit == nullptr)
        return;
    const std::string text = edit->text().toStdString();
    // If KeepNumberChars leaves nothing, the box gets its last accepted text back and nothing is
    // committed.
    if (KeepNumberChars(text).empty()) {
        edit->setText(s.LastGoodText);
        return;
    }
    const std::optional<Codec> codec = edit->codec();
    // A box without a codec parses with codec number 0, shows "error", and gets its last accepted
    // text back. A text that does not parse also gets the last accepted text back.
    const std::optional<double> number = ParseTypedNumber(codec ? codecNumber(*codec) : 0, text);
    if (!codec)
        ui_.showMessage(QStringLiteral("error"), QStringLiteral("error"));
    if (!number || !codec) {
        edit->setText(s.LastGoodText);
        return;
    }
    const double raw = ParseValueText(codecNumber(*codec), *number);
    SetControlValue(ui_, edit, stepCode, ValueOrigin::User, raw);
    // The accepted text becomes whatever the current box shows after SetControlValue; the null
    // check covers CurrentEdit being cleared during that call.
    if (s.CurrentEdit != nullptr)
        s.LastGoodText = s.CurrentEdit->text();
}

void ValueEntry::moveTo(EditBox* target) {
    BindingState& s = ui_.state;
    EditBox* source = s.CurrentEdit;
    // CommitEditText works on CurrentEdit, which is still the old box here, so the leaving box is
    // settled before CurrentEdit is reassigned. An empty box is restored, and a dirty, changed box
    // is committed as a set. LastGoodText then becomes the target's text, so a failed commit in
    // the target restores the target's own text.
    if (source != nullptr && source != target) {
        // Leaving a box the user typed into: take its text as the exit would.
        if (source->text().isEmpty()) {
            source->setText(s.LastGoodText);
        } else if (s.EditDirty && source->text() != s.LastGoodText) {
            CommitEditText(kStepSet);
        }
        s.EditDirty = false;
        s.LastGoodText = target->text();
    }
    s.CurrentEdit = target;
    // Qt delivers the old box's FocusOut during setFocus. The flag makes MusFreEdit1Exit return
    // early, since the leaving box was already handled above.
    movingFocus_ = true;
    target->setFocus(Qt::OtherFocusReason);
    movingFocus_ = false;
}

void ValueEntry::MusFreEdit1Click(EditBox* box) {
    if (box == nullptr)
        return;
    // The box that takes the focus is the one the registry holds at the clicked box's tag; if
    // there is none, the click does nothing.
    EditBox* entry = editAt(box->tag());
    if (entry == nullptr)
        return;
    BindingState& s = ui_.state;
    s.WheelArmed = true;
    moveTo(entry);
    // This is set again here because moveTo updates LastGoodText only when it switches from
    // another box.
    s.LastGoodText = entry->text();
    // Re-commits the shown text as a set while the model's SendSuppressed flag is raised. The
    // flag's earlier value is restored afterwards, so an outer setting survives.
    const bool suppressed = ui_.model.SendSuppressed;
    ui_.model.SendSuppressed = true;
    CommitEditText(kStepSet);
    ui_.model.SendSuppressed = suppressed;
}

void ValueEntry::MusFreEdit1KeyDown(EditBox* box, int key) {
    BindingState& s = ui_.state;
    if (s.CurrentEdit == nullptr || box == nullptr)
        return;
    if (s.CurrentEdit != box && isArrow(key)) {
        // Focused by the keyboard: the arrows step the box that has the focus.
        s.CurrentEdit = box;
        s.LastGoodText = box->text();
    }
    s.EditDirty = true;
    // A codec-2 box moves to the box at tag+1 on Up/Down, and a codec-3 box moves to tag-1 on
    // Left/Right; the step below then applies to the box moved to. For example, Up in a codec-2
    // box at tag A selects A+1 and commits kStepUp there. If no edit box sits at that tag, the
    // click returns and the step applies to CurrentEdit.
    const int codec = box->codec() ? codecNumber(*box->codec()) : -1;
    if (codec == 2 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        MusFreEdit1Click(editAt(box->tag() + 1));
    } else if (codec == 3 && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        MusFreEdit1Click(editAt(box->tag() - 1));
    }
    // Any other key only marks the box dirty; its character is judged by MusFreEdit1KeyPress.
    if (key == Qt::Key_Up || key == Qt::Key_Right)
        CommitEditText(kStepUp);
    else if (key == Qt::Key_Down || key == Qt::Key_Left)
        CommitEditText(kStepDown);
}

// Returns true when the box should receive the key, and false when the key is swallowed. For
// example, "a" in a box whose codec is not codecOf(2) returns false.
bool ValueEntry::MusFreEdit1KeyPress(EditBox* box, const QString& text) {
    BindingState& s = ui_.state;
    // Keys with no text, such as the arrows already stepped in KeyDown, pass through to the box.
    if (box == nullptr || text.isEmpty())
        return true;
    if (s.CurrentEdit != box) {
        // Reached by the keyboard rather than a click: what it shows now is what a failed
        // commit gives back.
        s.CurrentEdit = box;
        s.LastGoodText = box->text();
    }
    s.EditDirty = true;
    const QChar ch = text.at(0);
    // Enter commits through MusFreEdit1Exit and is then passed to the box.
    if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
        MusFreEdit1Exit();
        return true;
    }
    if (ch == QLatin1Char('\b') || ch == QLatin1Char('-') || ch == QLatin1Char('.') ||
        (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))) {
        return true;
    }
    // A frequency box also takes "k" for thousands ("1.2k" is 1200 Hz).
    if ((ch == QLatin1Char('k') || ch == QLatin1Char('K')) && box->codec() == codecOf(2))
        return true;
    // Control characters are the box's own shortcuts (copy, paste, select all, undo).
    return ch.unicode() < 0x20 || ch.unicode() == 0x7F;
}

void ValueEntry::MusFreEdit1Exit() {
    // While moveTo moves the focus, the leaving box has already been settled, so nothing happens
    // here.
    if (movingFocus_)
        return;
    BindingState& s = ui_.state;
    EditBox* edit = s.CurrentEdit;
    if (edit == nullptr)
        return;
    if (edit->text().isEmpty()) {
        // The accepted text is back: nothing is left to commit when the box is left later.
        edit->setText(s.LastGoodText);
        s.EditDirty = false;
        return;
    }
    // The box is committed only if it was typed into, so leaving a box the user did not type in
    // sends nothing.
    if (s.EditDirty)
        CommitEditText(kStepSet);
    s.EditDirty = false;
}

void ValueEntry::spin(SpinButtons* pair, int stepCode, int delta) {
    if (pair == nullptr)
        return;
    // The buttons act on the control registered at their tag. An edit box gets the focus and a
    // step commit; a track bar moves by delta positions.
    Control* target = ui_.registry.control(pair->tag());
    if (auto* edit = dynamic_cast<EditBox*>(target)) {
        moveTo(edit);
        CommitEditText(stepCode);
    } else if (auto* bar = dynamic_cast<TrackBar*>(target)) {
        bar->setPosition(bar->position() + delta);
    }
}

void ValueEntry::SpinDownClick(SpinButtons* pair) {
    spin(pair, kStepDown, -1);
}

void ValueEntry::SpinUpClick(SpinButtons* pair) {
    spin(pair, kStepUp, +1);
}

bool ValueEntry::FormMouseWheel(int delta) {
    // Without a prior click in a value box the wheel is left unhandled, so normal scrolling goes
    // on.
    if (!ui_.state.WheelArmed)
        return false;
    if (delta > 0)
        CommitEditText(kStepUp);
    else if (delta < 0)
        CommitEditText(kStepDown);
    // True even when delta is 0, so an armed wheel event never scrolls.
    return true;
}

bool ValueEntry::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Wheel: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (window_ == nullptr || w == nullptr || w->window() != window_)
                return false;
            auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint d = wheel->angleDelta();
            // The vertical delta is used, or the horizontal one when the vertical is 0; only the
            // sign counts. For example, (0,120) steps up one and (0,-120) steps down one, whatever
            // the size.
            if (FormMouseWheel(d.y() != 0 ? d.y() : d.x())) {
                wheel->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress: {
            auto* box = dynamic_cast<EditBox*>(watched);
            if (box == nullptr || box->window() != window_ || !isValueEditBox(box))
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            // Modifier and Tab keys pass on without marking the box dirty.
            if (isModifierOrNavigation(key->key()))
                return false;
            MusFreEdit1KeyDown(box, key->key());
            // KeyPress returns true to let the key through, while the filter returns true to
            // swallow it, hence the negation.
            return !MusFreEdit1KeyPress(box, key->text());
        }
        case QEvent::FocusOut: {
            auto* box = dynamic_cast<EditBox*>(watched);
            if (box == nullptr || box->window() != window_ || !isValueEditBox(box))
                return false;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost to window deactivation or a popup, such as the box's context menu, does
            // not count as leaving the box.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                MusFreEdit1Exit();
            return false;
        }
        default:
            return false;
    }
}

}  // namespace cantovox
