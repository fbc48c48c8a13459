#include "LocalGameServer.h"
#include "ScriptedAmfServer.h"

#include "remoting/AmfMessages.h"
#include "remoting/ReplyDecoder.h"
#include "remoting/Responder.h"
#include "services/QuestionService.h"
#include "valueObjects/Question.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

// The bytes on the wire, written out by hand from the published formats: what the client
// sends, and which envelope lengths the local game server reads.
namespace {
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(QByteArray(digits).replace(' ', ""));
}

// An inline AMF 3 string: U29 (length << 1 | 1), then the bytes.
QByteArray str3(const QByteArray &text)
{
    Q_ASSERT(text.size() < 64);
    return QByteArray(1, char((text.size() << 1) | 1)) + text;
}

QByteArray str0(const QByteArray &text)
{
    return QByteArray(1, char(text.size() >> 8)) + QByteArray(1, char(text.size())) + text;
}

QByteArray u32(quint32 value)
{
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(value >> shift));
    return out;
}

const QByteArray zeroId = "00000000-0000-0000-0000-000000000000";
const QByteArray doubleZero = hex("05 00 00 00 00 00 00 00 00");

// A request packet of one message to "null" answered at responseUri, its value the AMF 0
// strict array of one AMF 3 value, with the given length field.
QByteArray requestPacket(const QByteArray &responseUri, const QByteArray &amf3, std::optional<quint32> length = {})
{
    const QByteArray value = hex("0a 00 00 00 01 11") + amf3;
    return hex("00 03 00 00 00 01") + str0("null") + str0(responseUri) + u32(length ? *length : quint32(value.size())) + value;
}

// The ping: a CommandMessage with its nine sealed members in the order the gateway reads them.
QByteArray pingMessage(const QByteArray &messageId)
{
    return hex("0a 81 13") + str3("flex.messaging.messages.CommandMessage") + str3("body") + str3("clientId")
        + str3("correlationId") + str3("destination") + str3("headers") + str3("messageId") + str3("operation")
        + str3("timestamp") + str3("timeToLive")
        + hex("0a 0b 01 01")                                     // body: an empty anonymous object
        + hex("01")                                              // clientId: null
        + hex("06 01") + hex("06 01")                            // correlationId and destination: ""
        // headers: an anonymous object again, so by the body's traits (traits reference 1)
        + hex("0a 05") + str3("DSId") + hex("06") + str3("nil") + str3("DSMessagingVersion") + hex("04 01 01")
        + hex("06") + str3(messageId)
        + hex("04 05")                                           // operation 5, the ping
        + doubleZero + doubleZero;                               // timestamp, timeToLive
}

// The body with its one fresh message id put to zeros.
QByteArray withZeroId(QByteArray body)
{
    static const QRegularExpression uuid(QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
    const QString text = QString::fromLatin1(body);
    int found = 0;
    for (auto it = uuid.globalMatch(text); it.hasNext(); ++found) {
        const QRegularExpressionMatch match = it.next();
        body.replace(match.capturedStart(), match.capturedLength(), zeroId);
    }
    return found == 1 ? body : QByteArray();
}
}

class tst_wirebytes : public QObject
{
    Q_OBJECT
private slots:
    void clientWritesThePingAndACall();
    void serverReadsAnyEnvelopeLength_data();
    void serverReadsAnyEnvelopeLength();
};

void tst_wirebytes::clientWritesThePingAndACall()
{
    ScriptedAmfServer server;
    server.setScript([](const ScriptedAmfServer::Request &) { return ScriptedAmfServer::Response(); });
    QuestionService questions(server.endpoint());
    auto question = std::make_shared<Question>();
    question->setQuestionID(31);
    question->setQuestionType(QStringLiteral("START"));
    question->setQuestionPPR(1);
    question->setQuestionPlayerCount(2);
    question->setPlayer1(QStringLiteral("Ivo Larch"));
    question->setPlayer1ID(1001);
    question->setPlayer2(QStringLiteral("Bo Quill"));
    question->setPlayer2ID(1002);
    Responder responder;
    responder.watch(questions.submitQuestionAnswerSet(7, {question}, {2}));
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 2, 10000);

    QCOMPARE(withZeroId(server.requests().at(0).body), requestPacket("/1", pingMessage(zeroId)));

    // A Question, as a typed object with its 27 fields as sealed members in declaration order.
    QByteArray questionTraits = hex("0a 83 33") + str3("com.gridsage.question.Question");
    QByteArray questionValues;
    const QMap<QByteArray, QByteArray> given{
        {"questionID", hex("04 1f")}, {"questionType", hex("06") + str3("START")}, {"questionPPR", hex("04 01")},
        {"questionPlayerCount", hex("04 02")}, {"player1", hex("06") + str3("Ivo Larch")},
        {"player1ID", hex("04 87 69")}, {"player2", hex("06") + str3("Bo Quill")}, {"player2ID", hex("04 87 6a")},
    };
    for (const FieldSpec &field : Question::staticRecordType().fields()) {
        const QByteArray name = field.name.toLatin1();
        questionTraits += str3(name);
        questionValues += given.value(name, field.kind == FieldKind::Integer ? hex("04 00") : hex("01"));
    }
    const QByteArray collection = hex("0a 07") + str3("flex.messaging.io.ArrayCollection");
    const QByteArray call = hex("0a 81 13") + str3("flex.messaging.messages.RemotingMessage") + str3("body")
        + str3("clientId") + str3("destination") + str3("headers") + str3("messageId") + str3("operation")
        + str3("source") + str3("timestamp") + str3("timeToLive")
        // body: [7, ArrayCollection of the question, ArrayCollection of 2]; the second
        // collection refers to the first one's traits.
        + hex("09 07 01") + hex("04 07") + collection + hex("09 03 01") + questionTraits + questionValues
        + hex("0a 05") + hex("09 03 01 04 02")
        + hex("01")                                              // clientId: null
        + hex("06") + str3("questionService")
        + hex("0a 0b 01") + str3("DSId") + hex("06") + str3("SERVER-ID-1") + hex("01")
        + hex("06") + str3(zeroId)
        + hex("06") + str3("submitQuestionAnswerSet")
        + hex("01")                                              // source: null
        + doubleZero + doubleZero;
    QCOMPARE(withZeroId(server.requests().at(1).body), requestPacket("/2", call));
}

void tst_wirebytes::serverReadsAnyEnvelopeLength_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("real length") << 0;
    QTest::newRow("unknown length") << 1;
    QTest::newRow("zero length") << 2;
}

void tst_wirebytes::serverReadsAnyEnvelopeLength()
{
    QFETCH(int, form);
    LocalGameServer server;
    const QByteArray messageId = "0D4B3A2C-1E5F-4A6B-8C7D-9E0F1A2B3C4D";
    const std::optional<quint32> length = form == 0 ? std::nullopt : std::optional<quint32>(form == 1 ? 0xFFFFFFFFu : 0u);
    QNetworkAccessManager network;
    QNetworkRequest request(server.endpoint());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-amf"));
    QNetworkReply *reply = network.post(request, requestPacket("/1", pingMessage(messageId), length));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const ReplyOutcome outcome = ReplyOutcome::decode(reply->readAll(), QStringLiteral("/1"));
    QVERIFY2(!outcome.fault, outcome.fault ? qPrintable(outcome.fault->faultString) : "");
    QVERIFY(!outcome.headers.value(QStringLiteral("DSId")).toString().isEmpty());
    reply->deleteLater();
}

QTEST_MAIN(tst_wirebytes)
#include "tst_wirebytes.moc"
