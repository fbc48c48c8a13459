// The gridsage-server program: its command line, first output lines and clean stop.
#include "LocalGameServer.h"

#include "SampleData.h"

#include "remoting/AmfMessages.h"
#include "remoting/AmfPacket.h"
#include "remoting/Uuid.h"
#include "remoting/Responder.h"
#include "services/QuestionService.h"
#include "services/UserService.h"
#include "valueObjects/Question.h"
#include "valueObjects/QuestionDetail.h"
#include "valueObjects/QuestionResponse.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>

#include <csignal>

namespace {
// The path is built from the test binary's own folder, not the working directory, so the tests can
// be started from anywhere, but the server folder must sit next to the folder of this binary.
QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../server/gridsage-server");
}

// The program on a data file, talked to with raw AMF packets.
class Program
{
public:
    // Port 0 lets the system choose a free port, which is then read back from the first output
    // line. The endpoint and the demo account are set only after both lines have the expected
    // form. The early returns leave them empty, so a caller has to check started() before it uses
    // anything else.
    explicit Program(const QString &dataFile)
    {
        m_process.start(programPath(), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataFile});
        if (!m_process.waitForStarted(10000))
            return;
        // Peeking leaves the bytes in the buffer for the readLine calls below, and counting two
        // line ends first means neither of them can return half a line.
        if (!QTest::qWaitFor([this] { return QByteArray(m_process.peek(4096)).count('\n') >= 2; }, 20000))
            return;
        const QString first = QString::fromUtf8(m_process.readLine()).trimmed();
        // The second line has the form "demo account: EMAIL PASSWORD". Split at the spaces it
        // gives four words, with the email at index 2 and the password at index 3.
        const QStringList second = QString::fromUtf8(m_process.readLine()).trimmed().split(QLatin1Char(' '));
        const auto address = QRegularExpression(QStringLiteral("^listening on (http://\\S+)$")).match(first);
        if (!address.hasMatch() || second.size() != 4)
            return;
        m_endpoint = QUrl(address.captured(1) + QStringLiteral("/blazeds/messagebroker/amf"));
        demoEmail = second[2];
        demoPassword = second[3];
    }
    // Waiting for the exit matters when another Program is to open the same data file next. After
    // kill() the process is no longer running and nothing is done here.
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(20000);
        }
    }

    // True only when the constructor got through both lines, since the endpoint is set from the
    // first and the password from the second.
    bool started() const { return m_endpoint.isValid() && !demoPassword.isEmpty(); }
    quint16 port() const { return quint16(m_endpoint.port()); }
    // The peak resident memory of the program so far, in KiB.
    qint64 peakMemoryKiB() const
    {
        // Reads the Linux process file system, so it works on Linux only. The result is -1 when
        // the file cannot be opened or has no such entry, which is why callers check for a
        // positive value.
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            // The key is six characters long, hence mid(6). From "VmHWM:   20480 kB" that leaves
            // "20480 kB" after trimming, and the first word gives 20480. It is a high-water mark,
            // so a spike still shows after its memory was given back.
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }
    // SIGKILL cannot be caught, so none of the program's shutdown code runs. Waiting for the exit
    // makes sure the old process has let go of the data file before a new one opens it.
    void kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(20000);
    }

    // Sends one message as a packet of its own and runs the event loop until the reply is finished
    // or 15 seconds are over. The result is an invalid value when the reply does not decode, does
    // not hold exactly one message, or holds something other than an acknowledgement, such as a
    // fault. The headers are written only when there is an acknowledgement.
    QVariant exchange(const QVariant &message, QVariantMap *headers = nullptr)
    {
        AmfPacket packet;
        packet.messages << AmfPacketMessage{QStringLiteral("null"), QStringLiteral("/1"), QVariantList{message}};
        QNetworkRequest request(m_endpoint);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-amf"));
        QNetworkReply *reply = m_network.post(request, packet.encode());
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(15000);
        const auto answer = AmfPacket::decode(reply->readAll());
        delete reply;
        const auto ack = answer && answer->messages.size() == 1 ? AcknowledgeMessage::fromAmf(answer->messages[0].value)
                                                                : std::nullopt;
        if (ack && headers)
            *headers = ack->headers;
        return ack ? ack->body : QVariant();
    }

    // The client id comes back in the headers of the acknowledgement, not in its body. Pass it to
    // call() from then on: a sign-in is tied to this id. It is empty when the ping got no
    // acknowledgement.
    QString ping()
    {
        QVariantMap headers;
        exchange(CommandMessage::ping().toAmf(), &headers);
        return headers.value(MessageHeaders::dsId).toString();
    }

    // The id travels as a message header, so two calls belong to the same sign-in only if they are
    // given the same id.
    QVariant call(const char *destination, const char *operation, const QVariantList &arguments, const QString &id)
    {
        RemotingMessage message;
        message.destination = QString::fromLatin1(destination);
        message.operation = QString::fromLatin1(operation);
        message.body = arguments;
        message.messageId = Uuid::create();
        message.headers.insert(MessageHeaders::dsId, id);
        return exchange(message.toAmf());
    }

    // The two services answer with different record types, so both are tried. A body that is
    // neither, including the invalid value of a failed exchange, gives -1 and so cannot pass for
    // status 1.
    static int status(const QVariant &body)
    {
        if (const auto user = Responder::recordOf<UserResponse>(body))
            return user->statusID();
        if (const auto question = Responder::recordOf<QuestionResponse>(body))
            return question->statusID();
        return -1;
    }

    // The program prints the email and password of the demo account but not its number, so this
    // signs in once more and takes the number from the one profile in the reply. 0 means that the
    // sign-in failed.
    int userId(const QString &id)
    {
        const auto reply = Responder::recordOf<UserResponse>(call("userService", "userSignIn", {demoEmail, demoPassword}, id));
        if (!reply || !reply->userProfileList() || reply->userProfileList()->size() != 1)
            return 0;
        return recordCast<UserProfile>(reply->userProfileList()->at(0).value<RecordPtr>())->id();
    }

    // A question on two of the sample players that can be picked.
    static QVariant question(int owner)
    {
        auto q = std::make_shared<Question>();
        q->setQuestionOwner(owner);
        q->setQuestionEvent(QStringLiteral("start"));
        q->setQuestionPPR(1);
        q->setQuestionPlayerCount(2);
        // Counts the matching players taken so far. The first match raises it to 1 and becomes
        // player 1, the second raises it to 2 and becomes player 2, and after that the test on
        // picked shuts out the rest.
        int picked = 0;
        for (const PlayerEntry &p : SampleData::players()) {
            if (p.availableForSelection && p.fantasyPosition == QLatin1String("RB") && picked < 2)
                ++picked == 1 ? q->setPlayer1ID(p.playerID) : q->setPlayer2ID(p.playerID);
        }
        // The variant has to hold the base pointer type RecordPtr, not a pointer to Question,
        // because records are read back from variants as RecordPtr.
        return QVariant::fromValue<RecordPtr>(q);
    }

    QString demoEmail;
    QString demoPassword;

private:
    QProcess m_process;
    QNetworkAccessManager m_network;
    QUrl m_endpoint;
};

// Without an HTTP answer the status attribute is an invalid variant, whose toInt() is 0, so a
// refused connection or a time-out cannot look like a real status.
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

// Runs the built program as a child process and judges it from outside: by its output, its exit
// code, its HTTP answers and, for one test, its memory. Each test starts its own processes on port
// 0 or on a port known to be taken, so the tests share no server and can run in any order.
class tst_gameserverprogram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Skipping here, in initTestCase, makes Qt Test skip every test of the class, so a build
        // without the server does not show up as a row of failures.
        if (!QFileInfo::exists(programPath()))
            QSKIP("gridsage-server is not built");
        // Making the clients registers the reply records' class aliases, so replies decode.
        const UserService users{QUrl()};
        const QuestionService questions{QUrl()};
    }

    void printsAddressAndAccountThenStops_data()
    {
        // Both ways of asking for a stop are covered, and the second row also checks that the full
        // message form leaves the two output lines as they are.
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QStringList>("extraArguments");
        QTest::newRow("SIGTERM") << int(SIGTERM) << QStringList{QStringLiteral("--memory")};
        QTest::newRow("SIGINT, full messages") << int(SIGINT)
                                               << QStringList{QStringLiteral("--full-messages"), QStringLiteral("--memory")};
    }

    void printsAddressAndAccountThenStops()
    {
        QFETCH(int, signalNumber);
        QFETCH(QStringList, extraArguments);
        QProcess server;
        // With separate channels, anything written to standard error cannot slip in between the
        // two lines read from standard output.
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.start(programPath(), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + extraArguments);
        QVERIFY(server.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() && QByteArray(server.peek(4096)).count('\n') >= 2, 20000);
        const QString first = QString::fromUtf8(server.readLine()).trimmed();
        const QString second = QString::fromUtf8(server.readLine()).trimmed();
        // The port must start with a digit from 1 to 9. Printing the requested 0 instead of the
        // port really bound would therefore fail.
        const auto address = QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:[1-9][0-9]*)$")).match(first);
        QVERIFY2(address.hasMatch(), qPrintable(first));
        QVERIFY2(QRegularExpression(QStringLiteral("^demo account: \\S+@\\S+ \\S{8,}$")).match(second).hasMatch(),
                 qPrintable(second));

        // Resolving an absolute path against the base replaces only the path, so the host and the
        // port just read from the output stay in place.
        const QUrl base(address.captured(1));
        QCOMPARE(httpStatus(base.resolved(QUrl(QStringLiteral("/help.html")))), 200);
        QCOMPARE(httpStatus(base.resolved(QUrl(QStringLiteral("/images/player/1001.jpg")))), 200);

        ::kill(pid_t(server.processId()), signalNumber);
        QVERIFY(server.waitForFinished(20000));
        // A process that dies of an unhandled signal is reported as CrashExit. NormalExit with
        // code 0 therefore shows that the program caught the signal and ended by itself.
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 0);
    }

    void refusesBadArguments_data()
    {
        // Code 2 stands for a command line that is refused, code 1 for a valid one that cannot be
        // carried out. 70000 is above 65535, the highest port, and no folder can be created under
        // /proc, whoever runs the test.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("port too high") << QStringList{"--port", "70000", "--memory"} << 2;
        QTest::newRow("file and memory") << QStringList{"--port", "0", "--memory", "--data", "/tmp/x.sqlite"} << 2;
        QTest::newRow("data file in a folder that cannot be") << QStringList{"--port", "0", "--data", "/proc/gridsage/x.sqlite"} << 1;
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QProcess server;
        server.start(programPath(), arguments);
        // A program that accepted the arguments would go on serving, so this wait would run out
        // and fail the test.
        QVERIFY(server.waitForFinished(20000));
        QCOMPARE(server.exitCode(), exitCode);
    }

    // A caller that goes on sending a huge body after its 413 is cut off; the server's memory
    // stays where it was, as nothing refused is kept.
    void refusedUploadIsDropped()
    {
        // Declared before the program, so it is destroyed after it: the folder goes only once the
        // server has stopped.
        QTemporaryDir dir;
        Program program(dir.filePath(QStringLiteral("game.sqlite")));
        QVERIFY(program.started());
        // One request is served before the first reading, so that what the server sets up for its
        // first request is not counted as growth.
        QVERIFY(!program.ping().isEmpty());
        const qint64 before = program.peakMemoryKiB();
        QVERIFY(before > 0);
        // 2 to the power of 30, which is 1073741824 bytes or 1 GiB. That is far more than the
        // growth allowed below, so a server that kept the body could not stay under it.
        constexpr qint64 kClaimed = qint64(1) << 30;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, program.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("POST /blazeds/messagebroker/amf HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-amf\r\n"
                     "Content-Length: " + QByteArray::number(kClaimed) + "\r\n\r\n");
        const QByteArray chunk(1 << 20, 'x');
        qint64 sent = 0;
        QByteArray answer;
        QElapsedTimer patience;
        patience.start();
        // The loop ends when the server closes the connection, when everything was handed over, or
        // after two minutes.
        while (sent < kClaimed && socket.state() == QAbstractSocket::ConnectedState && patience.elapsed() < 120000) {
            // Holds back while 4 MiB or more are waiting, so the test itself buffers less than 5
            // MiB. Without this the whole body could be queued at once, and sent would say nothing
            // about what the server took.
            if (socket.bytesToWrite() < 4 * chunk.size()) {
                socket.write(chunk);
                sent += chunk.size();
            }
            // The socket writes, reads and notices the close only while events are processed.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            answer += socket.readAll();
        }
        QVERIFY2(sent < kClaimed, "the server took the whole body");
        // No answer at all is accepted too, because closing a connection with unread input can
        // reset it, and the 413 is then lost on the way.
        QVERIFY2(answer.isEmpty() || answer.startsWith("HTTP/1.1 413"), answer.left(64).constData());
        const qint64 grown = program.peakMemoryKiB() - before;
        // 16 * 1024 KiB is 16 MiB, a small part of the 1 GiB announced.
        QVERIFY2(grown < 16 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(grown)));
        // And it still serves.
        QVERIFY(!program.ping().isEmpty());
    }

    // Killed without warning right after an accepted question and answer set: both are there
    // at the next start, with the same demo password, and the sign-in on the client id holds.
    void killedServerKeepsWhatItAccepted()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("game.sqlite"));
        QString password;
        QString id;
        int demo = 0;
        QList<int> answered;
        {
            // The inner block ends the first program's life before the second one opens the same
            // file. What the later checks need is kept in the variables outside it.
            Program program(file);
            QVERIFY(program.started());
            password = program.demoPassword;
            id = program.ping();
            QCOMPARE(program.status(program.call("userService", "userSignIn", {program.demoEmail, password}, id)), 1);
            demo = program.userId(id);
            QVERIFY(demo > 0);
            QCOMPARE(program.status(program.call("questionService", "submitQuestion", {program.question(demo), demo}, id)), 1);
            const auto set = Responder::recordOf<QuestionResponse>(program.call("questionService", "getQuestionSet", {demo}, id));
            // Five is needed exactly, because the answer list sent below has five entries that are
            // matched to the questions by position.
            QVERIFY(set && set->questionDetail() && set->questionDetail()->size() == 5);
            QVariantList questions;
            for (const QVariant &item : set->questionDetail()->items()) {
                const auto detail = recordCast<QuestionDetail>(item.value<RecordPtr>());
                // The ids are kept for the check after the restart, while the records themselves
                // go back to the server as the questions being answered.
                answered << detail->question()->questionID();
                questions << QVariant::fromValue<RecordPtr>(detail->question());
            }
            QCOMPARE(program.status(program.call("questionService", "submitQuestionAnswerSet",
                                                 {demo, questions, QVariantList{1, 1, 1, 1, 1}}, id)), 1);
            // Comes straight after the last accepted reply, so whatever the server had put off
            // writing is lost and the checks below would miss it.
            program.kill();
        }
        Program program(file);
        QVERIFY(program.started());
        QCOMPARE(program.demoPassword, password);
        // No sign-in is made on the second program. Status 1 is possible only if the tie between
        // the old client id and the account was stored as well.
        const auto asked = Responder::recordOf<QuestionResponse>(program.call("questionService", "getUserQuestions", {demo}, id));
        QVERIFY(asked && asked->statusID() == 1 && asked->questionDetail());
        QCOMPARE(asked->questionDetail()->size(), 4);
        const auto mine = Responder::recordOf<QuestionResponse>(
            program.call("questionService", "getUserQuestionsAnsweredThisWeek", {demo}, id));
        QVERIFY(mine && mine->questionDetail());
        QList<int> ids;
        for (const QVariant &item : mine->questionDetail()->items())
            ids << recordCast<QuestionDetail>(item.value<RecordPtr>())->question()->questionID();
        // Only containment is checked, so other questions this account answered in the week do no
        // harm.
        for (int question : answered)
            QVERIFY(ids.contains(question));
    }

    void reportsAPortInUse()
    {
        // Holds a port for the length of the test, so the program is certain to find it in use.
        LocalGameServer taken;
        QVERIFY(taken.isListening());
        QProcess server;
        server.start(programPath(), {QStringLiteral("--port"), QString::number(taken.port())});
        QVERIFY(server.waitForFinished(20000));
        QCOMPARE(server.exitCode(), 1);
        QVERIFY(server.readAllStandardError().contains("cannot listen"));
    }
};

// Supplies main and the application object, which programPath() and all waiting on events depend
// on.
QTEST_MAIN(tst_gameserverprogram)
#include "tst_gameserverprogram.moc"
