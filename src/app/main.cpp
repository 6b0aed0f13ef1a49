// cantovox: the control program of the box. See app_options.h for the command line.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <exception>

#include "app/app_options.h"
#include "app/program.h"
#include "spectrum/sound_exit.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/startup.h"

namespace {

// The application's standard error report: an error that escapes an event handler is shown
// with its text and an OK button, and the program goes on with the next event.
class Application : public QApplication {
  public:
    using QApplication::QApplication;
    cantovox::MessageCentre* messages = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            report(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            report(QStringLiteral("Unknown error"));
        }
        return false;
    }

  private:
    void report(const QString& text) {
        if (messages != nullptr)
            messages->ShowErrorReport(text);
        else
            std::fprintf(stderr, "cantovox: %s\n", qPrintable(text));
    }
};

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

    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cantovox"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cantovox "));
    QApplication::setApplicationVersion(QStringLiteral(CANTOVOX_VERSION));

    int rc = 0;
    {
        cantovox::Program program(parsed.options);
        app.messages = &program.messages();
        if (!program.error().isEmpty()) {
            std::fprintf(stderr, "cantovox: %s\n", qPrintable(program.error()));
            return 1;
        }
        // Closing the main window ends the program, whatever other window is still open.
        QObject::connect(&program.controller(), &cantovox::MainFormController::mainWindowClosed,
                         &app, &QApplication::quit, Qt::QueuedConnection);
        FirstPaint firstPaint(clock);
        if (qEnvironmentVariableIsSet("CANTOVOX_STARTUP_TIME"))
            program.window().installEventFilter(&firstPaint);
        program.start();
        rc = QApplication::exec();
        app.messages = nullptr;
    }
    // The program's windows, link, box and settings are closed; when the spectrum has used the
    // sound engine, it must not be torn down (sound_exit.h).
    return cantovox::LeaveProcess(rc);
}
