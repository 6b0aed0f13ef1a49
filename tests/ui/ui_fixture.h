#pragma once
// A main window on Qt's offscreen platform, started as the program starts it (registry built
// twice, every EQ band at its defaults, music tab selected), with a link port that records
// every value the binding hands to the send path and whether sending was suppressed at the
// time, and a recorder of the messages to the user.

#include <QApplication>
#include <memory>
#include <vector>

#include "model/model_context.h"
#include "model/store_ops.h"
#include "ui/control_binding.h"
#include "ui/main_window.h"
#include "ui/page_handlers.h"

namespace cantovox::test {

inline QApplication& app() {
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *a;
}

struct SentValue {
    int address;
    std::int32_t value;
    bool operator==(const SentValue&) const = default;
};

// Stores like the send path; records what would leave (not suppressed) separately.
class RecordingHost : public LinkPort {
  public:
    explicit RecordingHost(ModelContext& m) : model(m) {}
    void sendParam(int address, std::int32_t value) override {
        WriteParam(model, address, value);
        (model.SendSuppressed ? stored : sent).push_back({address, value});
    }
    std::string modeName(int index) const override { return "M" + std::to_string(index); }
    std::string panelPassword() const override { return password; }
    int firstConnectionMarker() const override { return marker; }
    void setFirstConnectionMarker(int v) override { marker = v; }

    ModelContext& model;
    std::vector<SentValue> sent;
    std::vector<SentValue> stored;
    std::string password;
    int marker = 0;
};

// Records the English text of every message to the user.
class RecordingMessages : public LocalizedMessages {
  public:
    void ShowLocalizedMessage(const QString&, const QString& en) override { texts.push_back(en); }
    void ShowErrorReport(const QString& text) override { texts.push_back(text); }
    std::vector<QString> texts;
};

// Records what the binding asks of the graph.
class RecordingGraph : public GraphView {
  public:
    void drawEqGraph(int band, int group) override { graphs.push_back({band, group}); }
    void setCurveColour(const QColor& c) override { curve = c; }

    std::vector<std::pair<int, int>> graphs;
    QColor curve;
};

class StartHooks : public ModelHooks {
  public:
    explicit StartHooks(UiContext& u) : ui(u) {}
    void sendParamAndWait(int, std::int32_t) override {}
    void refreshControls(int g) override { RefreshControls(ui, g); }
    UiContext& ui;
};

struct UiFixture {
    UiFixture() : model(), host(model), window(std::make_unique<MainWindow>(model, host)) {
        ui().graph = &graph;
        ui().messages = &messages;
        BuildControlRegistry(ui());
        BuildControlRegistry(ui());
        StartHooks hooks(ui());
        ResetEqGroup(model, hooks, kAllGroups);
        showPage(0);
        host.sent.clear();
        host.stored.clear();
    }

    UiContext& ui() { return window->ui(); }

    // The tab click's part that matters here: select and refresh.
    void showPage(int index) {
        SelectTab(ui(), TabIndex{index});
        if (index == 4)
            EchoAToolButtonClick(ui(), ui().state.lastEffectTab);
        else
            RefreshControls(ui(), ui().currentPageGroup());
    }

    template <class T>
    T* w(const char* name) {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    bool appReady = (app(), true);  // first: widgets need the application
    ModelContext model;
    RecordingHost host;
    RecordingGraph graph;
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window;
};

}  // namespace cantovox::test
