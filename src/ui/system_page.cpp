#include "ui/system_page.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "ui/ui_context.h"

namespace cantovox {

SystemPage::SystemPage(UiContext& ui, DeviceLink& link, MessageCentre& messages, QObject* parent)
    : QObject(parent),
      ui_(ui),
      presets_(ui, link, messages),
      modes_(ui, link, messages),
      locks_(ui) {
    ui_.modeList = &modes_;
    prepareControls();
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

// The fields' input rules; the controls reach presets_, modes_ and locks_ through the window's
// handler table.
void SystemPage::prepareControls() {
    for (const char* name : {"PassPanelLabel1", "NewPassLabel1", "PanelPassWordEdit"})
        digitsOnly(name);
    if (auto* code = ui_.find<QLineEdit>(QStringLiteral("SysLogoEdit")))
        code->setEchoMode(QLineEdit::Password);
}

}  // namespace cantovox
