#include "GameServer.h"
#include "GameStore.h"
#include "ShutdownSignals.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Before Qt starts any thread, so the signals reach only the signalfd.
    ShutdownSignals::block();
    // Photos are drawn with QPainter; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gridsage-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local Gridsage game server with made-up sample data."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0 picks a free one)."),
                                        QStringLiteral("N"), QStringLiteral("8080"));
    const QCommandLineOption fullOption(QStringLiteral("full-messages"),
                                        QStringLiteral("Answer with full AcknowledgeMessages and plain arrays."));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("The SQLite file that keeps the game's data (default: %1).")
                                            .arg(GameStore::defaultPath()),
                                        QStringLiteral("FILE"));
    const QCommandLineOption memoryOption(QStringLiteral("memory"),
                                          QStringLiteral("Keep the data in memory only; it is gone when the server stops."));
    parser.addOption(portOption);
    parser.addOption(fullOption);
    parser.addOption(dataOption);
    parser.addOption(memoryOption);
    // process() ends the program by itself for --help or an unknown option, so the checks below
    // see only options that were declared.
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // Text such as "abc" or "-1" clears portOk, while 70000 parses and needs the range test: the
    // cast to quint16 below would turn it into 4464.
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "gridsage-server: --port wants a number from 0 to 65535\n");
        return 2;
    }

    if (parser.isSet(dataOption) && parser.isSet(memoryOption)) {
        std::fprintf(stderr, "gridsage-server: --data and --memory exclude each other\n");
        return 2;
    }

    GameServer::Options options;
    options.fullMessages = parser.isSet(fullOption);
    // With --memory dataFile stays empty, which the start-up text reports as "in memory".
    if (!parser.isSet(memoryOption))
        options.dataFile = parser.isSet(dataOption) ? parser.value(dataOption) : GameStore::defaultPath();
    GameServer server(options);
    // The constructor reports trouble through errorText(), so this has to be asked before start().
    if (!server.errorText().isEmpty()) {
        std::fprintf(stderr, "gridsage-server: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    // A result of 0 means failure, also when port 0 was requested.
    if (server.start(quint16(port)) == 0) {
        std::fprintf(stderr, "gridsage-server: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }

    ShutdownSignals shutdown;
    QObject::connect(&shutdown, &ShutdownSignals::received, &app, [] { QCoreApplication::quit(); });

    QTextStream out(stdout);
    out << "listening on " << server.baseUrl() << '\n'
        << "demo account: " << server.demoEmail() << ' ' << server.demoPassword() << '\n'
        << "no-token account: " << server.noTokensEmail() << ' ' << server.noTokensPassword() << '\n'
        << "data: " << (options.dataFile.isEmpty() ? QStringLiteral("in memory") : options.dataFile) << '\n';
    // Flushed before the event loop, or a program reading this output through a pipe could wait
    // for the address as long as the server runs.
    out.flush();

    const int code = app.exec();
    out << "stopped\n";
    return code;
}
