// AdvPanel1: the EQ graph area (AdvPanel2) with the "EQ PASS" label over it, and the button
// groups beside it: EQ pass and reset, automatic/manual and sing/disco, the channel-copy
// buttons, and the spectrum buttons.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "model/catalogue.h"
#include "ui/eq_file_actions.h"
#include "ui/page_builder.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"

namespace cantovox {

namespace {

// Registers a named container with the factory, so lookups by object name such as
// fillWindowControls' CopyGrop can reach it.
QWidget* group(ControlFactory& f, const char* name, QWidget* parent) {
    auto* g = new QWidget(parent);
    g->setObjectName(QLatin1String(name));
    f.reg(g);
    return g;
}

// The caption the music page gives control `name`.
QString musicPageCaption(const QString& name) {
    // Gives the first caption that page 0 lists for `name`, or an empty string when it lists none.
    for (const PageCaption& c : pageCaptionsFor(0)) {
        if (qstr(c.control) == name)
            return qstr(c.captionZh);
    }
    return {};
}

}  // namespace

// `graphArea` must point somewhere writable: it receives AdvPanel2 for the caller.
QWidget* buildBottomPanel(ControlFactory& f, QWidget* parent, QWidget** graphArea) {
    auto* panel = group(f, "AdvPanel1", parent);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 4, 0, 0);

    auto* graph = group(f, "AdvPanel2", panel);
    graph->setMinimumSize(400, 180);
    // Auto fill with the Window colour gives the graph area its light grey background even where
    // nothing is painted.
    graph->setAutoFillBackground(true);
    QPalette pal = graph->palette();
    pal.setColor(QPalette::Window, QColor(236, 236, 236));
    graph->setPalette(pal);
    auto* graphLayout = new QGridLayout(graph);
    graphLayout->setContentsMargins(0, 0, 0, 0);
    auto* passLabel = f.label(qstr(kEqPassLabel), qstr(kEqPassLabelCaption), {}, graph, false);
    passLabel->setStyleSheet(
        QStringLiteral("QLabel{color:#d23228;font-size:28px;"
                       "font-weight:bold;background:transparent;}"));
    // The label lets mouse events pass to the graph beneath it. It starts hidden until a bypassed
    // EQ shows it.
    passLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    passLabel->hide();
    graphLayout->addWidget(passLabel, 0, 0, Qt::AlignCenter);
    *graphArea = graph;
    h->addWidget(graph, 1);

    auto* side = new QWidget(panel);
    side->setFixedWidth(200);
    auto* v = new QVBoxLayout(side);
    v->setContentsMargins(4, 0, 0, 0);
    v->setSpacing(6);

    auto* pass = group(f, "EQPassGrop", side);
    auto* ph = new QHBoxLayout(pass);
    ph->setContentsMargins(0, 0, 0, 0);
    // The pass button is built directly as a Switch-class BitmapButton with its own caption, then
    // registered like the factory-made buttons.
    auto* passBtn = new BitmapButton(qstr(kEqPassButton), ControlClass::Switch, pass);
    passBtn->setText(qstr(kEqPassCaption));
    f.reg(passBtn);
    auto* reset = f.button(QStringLiteral("EQResetBtn"), pass);
    ph->addWidget(passBtn);
    ph->addWidget(reset);
    v->addWidget(pass);

    auto* scene = group(f, "SingleDiscoGrop", side);
    auto* sg = new QGridLayout(scene);
    sg->setContentsMargins(0, 0, 0, 0);
    const char* sceneNames[] = {"AutoModeBtn", "ManulModeBtn", "SingModeBtn", "DiscoModeBtn"};
    // Automatic and manual fill row 0, sing and disco fill row 1.
    for (int i = 0; i < 4; ++i)
        sg->addWidget(f.fixed(sceneNames[i], scene), i / 2, i % 2);
    v->addWidget(scene);

    auto* copy = group(f, "CopyGrop", side);
    auto* ch = new QHBoxLayout(copy);
    ch->setContentsMargins(0, 0, 0, 0);
    const char* copyNames[] = {"LeftBtn", "SameBtn", "RightBtn"};
    for (int i = 0; i < 3; ++i) {
        // SameBtn's caption is fixed; the music page's captions of the other two stand until
        // a page selection writes its own.
        const QString name = QLatin1String(copyNames[i]);
        auto* b = i == 1 ? f.button(name, copy) : f.button(name, musicPageCaption(name), copy);
        // Tags 0, 1 and 2 mark left, same and right.
        b->setTag(i);
        ch->addWidget(b);
    }
    v->addWidget(copy);

    // This row is not registered, so it has no name to look it up by, unlike the groups above.
    auto* spectrum = new QWidget(side);
    auto* sh = new QHBoxLayout(spectrum);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->addWidget(f.button(QStringLiteral("PinPPBtn"), spectrum));
    sh->addWidget(f.button(QStringLiteral("PinDCFBtn"), spectrum));
    v->addWidget(spectrum);
    v->addWidget(buildEditTools(f, side));
    // The stretch keeps the button groups packed at the top of the side column.
    v->addStretch(1);
    h->addWidget(side);
    return panel;
}

}  // namespace cantovox
