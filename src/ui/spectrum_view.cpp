#include "ui/spectrum_view.h"

#include <QPainter>

#include "presets/preset_hooks.h"
#include "ui/control_binding.h"
#include "ui/eq_graph_widget.h"
#include "ui/graph_interaction.h"
#include "ui/widgets/bitmap_button.h"

namespace cantovox {

SpectrumView::SpectrumView(UiContext& ui, EqGraphWidget* graph, GraphInteraction* interaction,
                           LocalizedMessages& messages, QObject* parent)
    : QObject(parent),
      ui_(ui),
      graph_(graph),
      interaction_(interaction),
      messages_(messages),
      ppButton_(ui.find<BitmapButton>(QStringLiteral("PinPPBtn"))),
      dcfButton_(ui.find<BitmapButton>(QStringLiteral("PinDCFBtn"))) {
    // The capture thread's block handler: the display keeps the block when it wants one.
    audio_.setOnRecord([this](const std::uint8_t* data, std::size_t size, const std::uint8_t*) {
        display_.latestBlock().offer(data, size);
    });
    if (interaction_ != nullptr)
        connect(interaction_, &GraphInteraction::draggingChanged, this,
                [this](bool dragging) { display_.setDragging(dragging); });
    if (graph_ != nullptr) {
        // DrawEqGraph: the bars of the last computed frame between the grid and the curve.
        graph_->graph().paintUnderCurve = [this](QImage& picture) {
            if (!display_.state().SpectrumOn)
                return;
            QPainter painter(&picture);
            display_.paintBars(painter, picture.size());
        };
    }
}

SpectrumView::~SpectrumView() {
    // Capture stops first (its destructor, declared after the display, runs before it); the
    // graph and Timer1 may outlive this object and must not call back into it.
    audio_.Stop();
    if (graph_ != nullptr)
        graph_->graph().paintUnderCurve = nullptr;
    if (interaction_ != nullptr)
        interaction_->setSpectrumPacing({});
}

void SpectrumView::start(const QString& input) {
    audio_.setInput(input);
    audio_.Start();
}

void SpectrumView::PinPPBtnClick() {
    const bool on = ToggleSwitch(ppButton_);
    const SpectrumSwitch result = display_.switchSpectrum(on, audio_.AudioAvailable());
    updatePacing();
    switch (result) {
        case SpectrumSwitch::NoAudioDevice:
            messages_.ShowLocalizedMessage(QString::fromUtf8(kNoAudioDeviceMessage.chinese),
                                           QString::fromUtf8(kNoAudioDeviceMessage.english));
            ui_.drawEqGraph(kAllBands, ui_.currentPageGroup());
            break;
        case SpectrumSwitch::Off:
            ui_.drawEqGraph(kAllBands, ui_.currentPageGroup());
            break;
        case SpectrumSwitch::On:
            break;  // the next draw tick shows the bars
    }
}

void SpectrumView::PinDCFBtnClick() {
    display_.setLowTrigger(ToggleSwitch(dcfButton_));
}

void SpectrumView::toggleFreeze() {
    display_.toggleFreeze();
}

void SpectrumView::updatePacing() {
    if (interaction_ == nullptr)
        return;
    if (display_.state().SpectrumOn)
        interaction_->setSpectrumPacing([this] { pace(); });
    else
        interaction_->setSpectrumPacing({});
}

void SpectrumView::pace() {
    if (display_.tick() != SpectrumStep::Draw || graph_ == nullptr)
        return;
    // DrawSpectrum standalone: a clean grid, the bars, the curve of the last redraw over them.
    EqGraph& g = graph_->graph();
    GraphRenderer& r = g.renderer();
    r.BuildGraphBackground(GraphRenderer::kRestore);
    {
        QPainter painter(&r.picture());
        display_.paintBars(painter, r.picture().size());
    }
    r.redrawCurve(g.CurveColour);
    graph_->plot()->update();
}

}  // namespace cantovox
