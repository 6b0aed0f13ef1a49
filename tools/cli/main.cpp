// cantovox-cli: the box from a shell, scripts and many rooms at once. See `cantovox-cli --help`.
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "spectrum/sound_exit.h"

int main(int argc, char** argv) {
    // Pictures (curve --png) need fonts, hence the graphical application, on no display.
    bool picture = false;
    for (int i = 1; i < argc; ++i)
        picture = picture || std::string(argv[i]) == "--png";
    if (picture && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = picture
                                                ? std::make_unique<QGuiApplication>(argc, argv)
                                                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cantovox-cli"));
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    cantovox::cli::CliIo io{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
    const int status = cantovox::cli::runCli(args, io);
    std::cout.flush();
    // After the audio commands the sound engine must not be torn down (sound_exit.h).
    return cantovox::LeaveProcess(status);
}
