// The gridsage-server program: its command line, first output lines and clean stop.
#include "LocalGameServer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>

namespace {
QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../server/gridsage-server");
}

int httpStatus(const QUrl &url)
{
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(10000);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}
}

class tst_gameserverprogram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(programPath()))
            QSKIP("gridsage-server is not built");
    }

    void printsAddressAndAccountThenStops_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QStringList>("extraArguments");
        QTest::newRow("SIGTERM") << int(SIGTERM) << QStringList{};
        QTest::newRow("SIGINT, full messages") << int(SIGINT) << QStringList{QStringLiteral("--full-messages")};
    }

    void printsAddressAndAccountThenStops()
    {
        QFETCH(int, signalNumber);
        QFETCH(QStringList, extraArguments);
        QProcess server;
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.start(programPath(), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + extraArguments);
        QVERIFY(server.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() && QByteArray(server.peek(4096)).count('\n') >= 2, 20000);
        const QString first = QString::fromUtf8(server.readLine()).trimmed();
        const QString second = QString::fromUtf8(server.readLine()).trimmed();
        const auto address = QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:[1-9][0-9]*)$")).match(first);
        QVERIFY2(address.hasMatch(), qPrintable(first));
        QVERIFY2(QRegularExpression(QStringLiteral("^demo account: \\S+@\\S+ \\S{8,}$")).match(second).hasMatch(),
                 qPrintable(second));

        const QUrl base(address.captured(1));
        QCOMPARE(httpStatus(base.resolved(QUrl(QStringLiteral("/help.html")))), 200);
        QCOMPARE(httpStatus(base.resolved(QUrl(QStringLiteral("/images/player/1001.jpg")))), 200);

        ::kill(pid_t(server.processId()), signalNumber);
        QVERIFY(server.waitForFinished(20000));
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 0);
    }

    void refusesBadArguments()
    {
        QProcess server;
        server.start(programPath(), {QStringLiteral("--port"), QStringLiteral("70000")});
        QVERIFY(server.waitForFinished(20000));
        QCOMPARE(server.exitCode(), 2);
    }

    void reportsAPortInUse()
    {
        LocalGameServer taken;
        QVERIFY(taken.isListening());
        QProcess server;
        server.start(programPath(), {QStringLiteral("--port"), QString::number(taken.port())});
        QVERIFY(server.waitForFinished(20000));
        QCOMPARE(server.exitCode(), 1);
        QVERIFY(server.readAllStandardError().contains("cannot listen"));
    }
};

QTEST_MAIN(tst_gameserverprogram)
#include "tst_gameserverprogram.moc"
