// cantovox: the control program of the box. See app_options.h for the command line.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "app/app_options.h"
#include "app/program.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

// Reports the time from the program's start to the main window's first paint, for
// measuring start-up (CANTOVOX_STARTUP_TIME set).
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            std::fprintf(stderr, "cantovox: window shown after %lld ms\n",
                         static_cast<long long>(clock_.elapsed()));
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const QElapsedTimer& clock_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const cantovox::ParsedOptions parsed = cantovox::parseAppOptions(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "cantovox: %s\nTry 'cantovox --help'.\n", qPrintable(parsed.error));
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(qPrintable(cantovox::appHelpText()), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("%s\n", qPrintable(cantovox::appVersionText()));
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cantovox"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cantovox "));
    QApplication::setApplicationVersion(QStringLiteral(CANTOVOX_VERSION));

    cantovox::Program program(parsed.options);
    if (!program.error().isEmpty()) {
        std::fprintf(stderr, "cantovox: %s\n", qPrintable(program.error()));
        return 1;
    }
    // Closing the main window ends the program, whatever other window is still open.
    QObject::connect(&program.controller(), &cantovox::MainFormController::mainWindowClosed, &app,
                     &QApplication::quit, Qt::QueuedConnection);
    FirstPaint firstPaint(clock);
    if (qEnvironmentVariableIsSet("CANTOVOX_STARTUP_TIME"))
        program.window().installEventFilter(&firstPaint);
    program.start();
    return QApplication::exec();
}
