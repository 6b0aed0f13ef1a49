#pragma once
// Which handler every user control of the main window runs, in one table: fixed controls by
// objectName, and the families of catalogue controls (hundreds of bars, boxes and buttons that
// share one handler) by the control's class and catalogue entry. ConnectHandlers walks the
// window's named controls once, after the pages are built, and connects each to its row.
//
// Handlers of objects with state (the controller's tab bar, language and link buttons, value
// entry, the system page's presets, modes and locks, the spectrum, the graph's band labels) are
// reached through HandlerTargets. Those objects come after the window: each sets its field when
// it exists and clears it when it goes, and until then a signal for it does nothing.

#include <QString>
#include <QStringList>

class QWidget;

namespace cantovox {

class EditHistory;
class EqFileActions;
class GraphInteraction;
class MainFormController;
class MainWindow;
class SpectrumView;
class SystemPage;
class ValueEntry;
struct UiContext;

struct HandlerTargets {
    MainWindow* window = nullptr;
    MainFormController* controller = nullptr;
    ValueEntry* entry = nullptr;
    SystemPage* system = nullptr;
    SpectrumView* spectrum = nullptr;
    GraphInteraction* interaction = nullptr;
    EditHistory* history = nullptr;
    EqFileActions* files = nullptr;
};

// Connects every named control of `ui` (UiContext::byName) to its handler. `targets` must
// outlive the controls; its fields may be set and cleared later.
void ConnectHandlers(UiContext& ui, const HandlerTargets* targets);

// The rows of the table by name that do not meet a control with their signal among the named
// controls of `ui` ("name: reason"); empty when every one does.
QStringList UnmatchedHandlerRows(const UiContext& ui);

}  // namespace cantovox
