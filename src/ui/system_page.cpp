#include "ui/system_page.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "ui/page_handlers.h"
#include "ui/ui_context.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/value_list_editor.h"

namespace cantovox {

namespace {

// The six quick-recall buttons, tags 0 to 5.
constexpr const char* kQuickRecallButtons[] = {"SysFactoryBtn",  "SysFactoryBtn2",
                                               "SysFactoryBtn3", "SysFactoryBtn4",
                                               "SysFactoryBtn5", "SysFactoryBtn6"};

}  // namespace

SystemPage::SystemPage(UiContext& ui, DeviceLink& link, MessageCentre& messages, QObject* parent)
    : QObject(parent),
      ui_(ui),
      presets_(ui, link, messages),
      modes_(ui, link, messages),
      locks_(ui) {
    ui_.modeList = &modes_;
    connectControls();
}

SystemPage::~SystemPage() {
    if (ui_.modeList == &modes_)
        ui_.modeList = nullptr;
}

// PassPanelLabel1KeyPress and SysPassEditKeyPress: digits only, typed or pasted.
void SystemPage::digitsOnly(const char* name) {
    if (auto* edit = ui_.find<QLineEdit>(QLatin1String(name))) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
}

void SystemPage::connectControls() {
    const auto onClick = [this](const char* name, auto handler) {
        if (auto* b = ui_.find<QAbstractButton>(QLatin1String(name)))
            connect(b, &QAbstractButton::clicked, this, handler);
    };
    onClick("RzBmpButton119", [this] { presets_.RzBmpButton119Click(); });
    onClick("RzBmpButton120", [this] { presets_.RzBmpButton120Click(); });
    onClick("SysLoadModeBtn", [this] { modes_.SysLoadModeBtnClick(); });
    onClick("SysSaveModeBtn", [this] { modes_.SysSaveModeBtnClick(); });
    for (int tag = 0; tag < ModePanel::kModeCount; ++tag)
        onClick(kQuickRecallButtons[tag], [this, tag] { modes_.SysFactoryBtnClick(tag); });
    onClick("RzBmpButton22", [this] { locks_.RzBmpButton22Click(); });
    onClick("RzBmpButton23", [this] { locks_.RzBmpButton23Click(); });

    if (auto* list = ui_.find<ValueListEditor>(QStringLiteral("ValueListEditor1")))
        connect(list, &ValueListEditor::rowClicked, this,
                [this](int row) { presets_.ValueListEditor1Click(row); });

    for (const char* name : {"PassPanelLabel1", "NewPassLabel1", "PanelPassWordEdit"})
        digitsOnly(name);
    // Enter in the unlock field is the OK button.
    if (auto* edit = ui_.find<QLineEdit>(QStringLiteral("PanelPassWordEdit"))) {
        UiContext* ui = &ui_;
        connect(edit, &QLineEdit::returnPressed, this, [ui] { RzBmpButton4Click(*ui); });
    }

    if (auto* label = ui_.find<CaptionLabel>(QStringLiteral("LinkLabel")))
        connect(label, &CaptionLabel::doubleClicked, this, [this] { locks_.LinkLabelDblClick(); });
    if (auto* code = ui_.find<QLineEdit>(QStringLiteral("SysLogoEdit"))) {
        code->setEchoMode(QLineEdit::Password);
        connect(code, &QLineEdit::returnPressed, this, [this] { locks_.SysLogoEditEnter(); });
    }
}

}  // namespace cantovox
