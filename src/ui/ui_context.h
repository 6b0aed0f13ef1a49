#pragma once
// The window's binding state for one program instance: the model, its two kinds of ports (the
// link port: send path and link state; the view ports: graph, mode list and the route of
// messages to the user), the control registry, the named controls the binding code uses, and the
// state of band selection, value entry and the language. Every operation of the binding takes it.

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>

#include "model/model_context.h"
#include "model/param_address.h"
#include "presets/preset_hooks.h"
#include "ui/control_registry.h"
#include "ui/link_port.h"
#include "ui/view_ports.h"

class QScrollArea;
class QScrollBar;
class QStackedWidget;
class QTabWidget;
class QLineEdit;

namespace cantovox {

class BitmapButton;
class CaptionLabel;
class EditBox;
class ListBox;
class SectionBox;
class TabButton;
class TrackBar;
class ValuePane;
class ImageMarker;
class EditHistory;

// The controls outside the registry that the binding code and the page handlers reach
// directly. Filled by BuildControlRegistry from the window's controls (by objectName).
struct WindowControls {
    BitmapButton* MusEQAllpassBtn = nullptr;
    CaptionLabel* EQPassLabel = nullptr;
    BitmapButton* EQResetBtn = nullptr;
    BitmapButton* AutoModeBtn = nullptr;
    BitmapButton* ManulModeBtn = nullptr;
    BitmapButton* SingModeBtn = nullptr;
    BitmapButton* DiscoModeBtn = nullptr;
    BitmapButton* LeftBtn = nullptr;
    BitmapButton* SameBtn = nullptr;
    BitmapButton* RightBtn = nullptr;
    QWidget* CopyGrop = nullptr;
    QWidget* SingleDiscoGrop = nullptr;
    QWidget* EQPassGrop = nullptr;
    QScrollBar* MusPanScrollBar = nullptr;
    QScrollBar* MicPanScrollBar = nullptr;
    QScrollBar* MainPanScrollBar = nullptr;
    QScrollArea* MusScrollBox = nullptr;
    QScrollArea* MicScrollBox = nullptr;
    QScrollArea* MainScrollBox = nullptr;
    BitmapButton* MainLmuteBtn = nullptr;
    BitmapButton* MainRmuteBtn = nullptr;
    CaptionLabel* Label157 = nullptr;
    TrackBar* MainRdelayBar = nullptr;
    ValuePane* MainRdelayPane = nullptr;
    CaptionLabel* OutLDelayLabel = nullptr;
    SectionBox* AdvGroupBox1 = nullptr;    // microphone compressor
    SectionBox* AdvGroupBox16 = nullptr;   // microphone noise gate
    SectionBox* AdvGroupBox6 = nullptr;    // output mix levels
    SectionBox* OutDelayGroup = nullptr;   // output delays
    SectionBox* OutLimiteGroup = nullptr;  // output limiter
    SectionBox* OutLHPGroup = nullptr;     // output crossover
    SectionBox* AdvGroupBox21 = nullptr;   // output EQ bands
    BitmapButton* SysPanelBtn1 = nullptr;
    BitmapButton* SysPanelBtn2 = nullptr;
    BitmapButton* SysVolRunBtn1 = nullptr;
    BitmapButton* SysVolRunBtn2 = nullptr;
    BitmapButton* SysUserBtn = nullptr;
    BitmapButton* SysManagerBtn = nullptr;
    BitmapButton* SysRemoteBtn1 = nullptr;
    BitmapButton* SysRemoteBtn2 = nullptr;
    QWidget* SysUserMangerGrop = nullptr;
    ListBox* SysModeBox = nullptr;
    BitmapButton* SysSaveModeBtn = nullptr;
    ImageMarker* MicMaxImage = nullptr;
    ImageMarker* MusMaxImage = nullptr;
    ImageMarker* EffMaxImage = nullptr;
    QStackedWidget* FormPageItem = nullptr;
    QStackedWidget* EffPageControl = nullptr;
    QTabWidget* AdvPageControl1 = nullptr;
    QWidget* AdvPanel1 = nullptr;
    QWidget* FirstCheckGrop = nullptr;  // the unlock panel
    QLineEdit* PanelPassWordEdit = nullptr;
    EditBox* MusFreEdit1 = nullptr;
};

// State of band selection and value entry.
struct BindingState {
    EditBox* CurrentEdit = nullptr;      // MusFreEdit1 after BuildControlRegistry
    EditBox* HighlightedEdit = nullptr;  // the edit box with the selection frame
    std::array<int, kBandFamilies> SelectedBand{};
    std::array<std::int32_t, kGroupCount> EqPassState{};
    // Value entry (owned by the entry handlers, kept here so every handler sees them).
    QString LastGoodText;
    bool EditDirty = false;
    bool WheelArmed = false;
    // The effect sub-tab chosen last: 0 echo A, 1 echo B, 2 reverb.
    int lastEffectTab = 0;
    // The window's shown flag (set at the end of the first show).
    bool windowShown = false;
};

struct UiContext {
    UiContext(ModelContext& m, LinkPort& l) : model(m), link(&l) {}
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    ModelContext& model;
    LinkPort* link;
    // The views the window plugs in once it has them; null: not drawn.
    GraphView* graph = nullptr;
    ModeListView* modeList = nullptr;
    // Every message to the user goes here; null: not shown.
    LocalizedMessages* messages = nullptr;
    // The undo history of the user's edits; null: edits are not recorded.
    EditHistory* history = nullptr;
    ControlRegistry registry;
    WindowControls w;
    BindingState state;
    // 1 Chinese (at start), 0 English.
    std::int32_t UiLanguage = 1;
    // Every named control of the window by objectName (filled by the page builder).
    QHash<QString, QWidget*> byName;

    template <class T>
    T* find(const QString& name) const {
        return dynamic_cast<T*>(byName.value(name, nullptr));
    }
    int currentPageGroup() const { return model.currentPageGroup(); }

    // DrawEqGraph(band, pageGroup) on the graph, when there is one.
    void drawEqGraph(int band, int pageGroup) const {
        if (graph != nullptr)
            graph->drawEqGraph(band, pageGroup);
    }
    void setCurveColour(const QColor& colour) const {
        if (graph != nullptr)
            graph->setCurveColour(colour);
    }
    void modeBoxChanged(int index) const {
        if (modeList != nullptr)
            modeList->modeBoxChanged(index);
    }
    // A plain message in the interface language.
    void showMessage(const QString& chinese, const QString& english) const {
        if (messages != nullptr)
            messages->ShowLocalizedMessage(chinese, english);
    }
};

}  // namespace cantovox
