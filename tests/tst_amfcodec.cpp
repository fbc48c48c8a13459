#include "remoting/Amf3Reader.h"
#include "remoting/Amf3Writer.h"
#include "remoting/AmfInput.h"
#include "remoting/AmfMessages.h"
#include "remoting/AmfPacket.h"
#include "remoting/AmfTypes.h"
#include "valueObjects/record/RecordList.h"

#include <QDateTime>
#include <QtTest>

namespace {
// Hex digits with blanks, for fixtures written byte by byte.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(QByteArray(digits).replace(' ', ""));
}

// An inline AMF 3 string: U29 (length << 1 | 1) and the UTF-8 bytes.
QByteArray str3(const QByteArray &text)
{
    QByteArray out;
    Q_ASSERT(text.size() < 64);
    out.append(char((text.size() << 1) | 1));
    return out + text;
}

QByteArray str0(const QByteArray &text)
{
    QByteArray out;
    out.append(char(text.size() >> 8)).append(char(text.size()));
    return out + text;
}

QVariant decodeOk(const QByteArray &bytes)
{
    QString error;
    const QVariant value = Amf3Reader::decode(bytes, &error);
    if (!error.isEmpty())
        qWarning() << "decode failed:" << error;
    return value;
}
}

class tst_amfcodec : public QObject
{
    Q_OBJECT
private slots:
    void integers_data();
    void integers();
    void stringReferences();
    void traitsReference();
    void objectReferenceAndCycle();
    void arrayCollection();
    void smallAcknowledgeWithUndefinedFlag();
    void errorMessagePacket();
    void otherMarkers();
    void malformed_data();
    void malformed();
    void roundTrips_data();
    void roundTrips();
    void writerReferences();
    void messagesBothWays();
    void manyDynamicMembers();
    void decodingBudget();
};

void tst_amfcodec::integers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("value");
    QTest::newRow("0") << hex("04 00") << qint64(0);
    QTest::newRow("127") << hex("04 7f") << qint64(127);
    QTest::newRow("128") << hex("04 81 00") << qint64(128);
    QTest::newRow("16383") << hex("04 ff 7f") << qint64(16383);
    QTest::newRow("16384") << hex("04 81 80 00") << qint64(16384);
    QTest::newRow("2^21-1") << hex("04 ff ff 7f") << qint64(2097151);
    QTest::newRow("2^21") << hex("04 80 c0 80 00") << qint64(2097152);
    QTest::newRow("2^28-1") << hex("04 bf ff ff ff") << qint64(268435455);
    QTest::newRow("-1") << hex("04 ff ff ff ff") << qint64(-1);
    QTest::newRow("-2^28") << hex("04 c0 80 80 00") << qint64(-268435456);
    QTest::newRow("2^28 as double") << hex("05 41 b0 00 00 00 00 00 00") << qint64(268435456);
    QTest::newRow("-2^28-1 as double") << hex("05 c1 b0 00 00 01 00 00 00") << qint64(-268435457);
}

void tst_amfcodec::integers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, value);
    const QVariant decoded = decodeOk(bytes);
    QCOMPARE(decoded.toLongLong(), value);
    Amf3Writer::encode(value);
    QCOMPARE(Amf3Writer::encode(value), bytes);
}

void tst_amfcodec::stringReferences()
{
    // ["ab", "ab", ""]: the second is a reference, the empty string is never one.
    const QByteArray bytes = hex("09 07 01") + hex("06") + str3("ab") + hex("06 00 06 01");
    const AmfArrayPtr array = Amf::toArray(decodeOk(bytes));
    QVERIFY(array);
    QCOMPARE(array->dense, (QVariantList{QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("")}));
    QVERIFY(!array->dense.at(2).toString().isNull());
    QCOMPARE(Amf3Writer::encode(QVariantList{QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("")}), bytes);
}

void tst_amfcodec::traitsReference()
{
    // Two objects of class T with sealed member a; the second refers to the first's traits.
    const QByteArray bytes = hex("09 05 01") + hex("0a 13") + str3("T") + str3("a") + hex("04 01")
        + hex("0a 01 04 02");
    const AmfArrayPtr array = Amf::toArray(decodeOk(bytes));
    QVERIFY(array);
    QCOMPARE(array->dense.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const AmfObjectPtr object = Amf::toObject(array->dense.at(i));
        QVERIFY(object);
        QCOMPARE(object->className, QStringLiteral("T"));
        QCOMPARE(object->sealedCount, 1);
        QCOMPARE(object->value(u"a").toInt(), i + 1);
    }
    QCOMPARE(Amf3Writer::encode(QVariant::fromValue(array)), bytes);
}

void tst_amfcodec::objectReferenceAndCycle()
{
    // [o, o] where o = {self: o}: the second element and the member refer to object 1.
    const QByteArray bytes = hex("09 05 01") + hex("0a 0b 01") + str3("self") + hex("0a 02 01") + hex("0a 02");
    const AmfArrayPtr array = Amf::toArray(decodeOk(bytes));
    QVERIFY(array);
    const AmfObjectPtr first = Amf::toObject(array->dense.at(0));
    QVERIFY(first);
    QCOMPARE(Amf::toObject(array->dense.at(1)), first);
    QCOMPARE(Amf::toObject(first->value(u"self")), first);
    // Writing it back gives the same references.
    QCOMPARE(Amf3Writer::encode(QVariant::fromValue(array)), bytes);
    // The weak back reference lets the cycle go (LeakSanitizer checks this).
    std::weak_ptr<AmfObject> watch = first;
}

void tst_amfcodec::arrayCollection()
{
    const QByteArray bytes = hex("0a 07") + str3("flex.messaging.io.ArrayCollection") + hex("09 05 01 04 05")
        + hex("06") + str3("x");
    const RecordListPtr list = decodeOk(bytes).value<RecordListPtr>();
    QVERIFY(list);
    QCOMPARE(list->items(), (QVariantList{5, QStringLiteral("x")}));
    QCOMPARE(Amf3Writer::encode(QVariant::fromValue(list)), bytes);
    // The hand-built form of the gateway's class writes the same bytes.
    auto collection = AmfObject::create(QStringLiteral("flex.messaging.io.ArrayCollection"));
    collection->externalizable = true;
    collection->addSealed(QStringLiteral("source"), QVariantList{5, QStringLiteral("x")});
    QCOMPARE(Amf3Writer::encode(QVariant::fromValue(collection)), bytes);
}

void tst_amfcodec::smallAcknowledgeWithUndefinedFlag()
{
    // Common group of two bytes: body; messageId as 16 raw bytes plus an undefined flag whose
    // value ("x") is read and dropped. Async group: correlationId. Then the empty DSK group.
    const QByteArray id = hex("01 23 45 67 89 ab cd ef 01 23 45 67 89 ab cd ef");
    const QByteArray bytes = hex("0a 07") + str3("DSK") + hex("81 06") + hex("04 2a")
        + hex("0c 21") + id + hex("06") + str3("x") + hex("01") + hex("06") + str3("C1") + hex("00");
    const QVariant decoded = decodeOk(bytes);
    const std::optional<AcknowledgeMessage> ack = AcknowledgeMessage::fromAmf(decoded);
    QVERIFY(ack);
    QCOMPARE(ack->body.toInt(), 42);
    QCOMPARE(ack->messageId, QStringLiteral("01234567-89AB-CDEF-0123-456789ABCDEF"));
    QCOMPARE(ack->correlationId, QStringLiteral("C1"));
    QCOMPARE(Amf::toObject(decoded)->members.size(), size_t(3));
}

void tst_amfcodec::errorMessagePacket()
{
    const QByteArray value = hex("11 0a 23") + str3("flex.messaging.messages.ErrorMessage")
        + str3("faultCode") + str3("faultString") + hex("06") + str3("Server.Processing")
        + hex("06") + str3("No such user");
    const QByteArray packet = hex("00 03 00 00 00 01") + str0("/1/onStatus") + str0("null")
        + hex("ff ff ff ff") + value;
    QString error;
    const std::optional<AmfPacket> decoded = AmfPacket::decode(packet, &error);
    QVERIFY2(decoded, qPrintable(error));
    QCOMPARE(decoded->messages.size(), 1);
    QCOMPARE(decoded->messages.at(0).targetUri, QStringLiteral("/1/onStatus"));
    const std::optional<ErrorMessage> message = ErrorMessage::fromAmf(decoded->messages.at(0).value);
    QVERIFY(message);
    QCOMPARE(message->faultCode, QStringLiteral("Server.Processing"));
    QCOMPARE(message->faultString, QStringLiteral("No such user"));
    QVERIFY(!AcknowledgeMessage::fromAmf(QVariant(5)));
}

void tst_amfcodec::otherMarkers()
{
    // [undefined, null, date, xml, byte array, vector<int>, vector<double>, dictionary,
    //  a reference to the date, a plain array with an associative part]
    const QByteArray bytes = hex("09 15 01") + hex("00 01") + hex("08 01 42 70 00 00 00 00 00 00")
        + hex("0b") + str3("<a/>") + hex("0c 05 ff 00") + hex("0d 05 00 ff ff ff ff 00 00 00 07")
        + hex("0f 03 01 3f f8 00 00 00 00 00 00") + hex("11 03 00 06") + str3("k") + hex("04 01")
        + hex("08 02") + hex("09 03") + str3("n") + hex("03 01 02");
    const AmfArrayPtr array = Amf::toArray(decodeOk(bytes));
    QVERIFY(array);
    QCOMPARE(array->dense.size(), 10);
    QVERIFY(!array->dense.at(0).isValid());
    QVERIFY(Amf::isNull(array->dense.at(1)));
    QCOMPARE(array->dense.at(2).toDateTime().toMSecsSinceEpoch(), qint64(1) << 40);
    QCOMPARE(array->dense.at(3).value<AmfXml>().text, QStringLiteral("<a/>"));
    QCOMPARE(array->dense.at(4).toByteArray(), hex("ff 00"));
    const AmfVectorPtr ints = array->dense.at(5).value<AmfVectorPtr>();
    QCOMPARE(ints->items, (QVariantList{-1, 7}));
    const AmfVectorPtr doubles = array->dense.at(6).value<AmfVectorPtr>();
    QVERIFY(doubles->fixed);
    QCOMPARE(doubles->items, (QVariantList{1.5}));
    const AmfDictionaryPtr dictionary = array->dense.at(7).value<AmfDictionaryPtr>();
    QCOMPARE(dictionary->entries.size(), size_t(1));
    QCOMPARE(dictionary->entries[0].first.toString(), QStringLiteral("k"));
    QCOMPARE(array->dense.at(8).toDateTime(), array->dense.at(2).toDateTime());
    const AmfArrayPtr mixed = Amf::toArray(array->dense.at(9));
    QCOMPARE(mixed->associative.size(), size_t(1));
    QCOMPARE(mixed->associative[0].second.toBool(), true);
    QCOMPARE(mixed->dense, (QVariantList{false}));
    // Everything writes back to an equal value.
    const AmfArrayPtr again = Amf::toArray(decodeOk(Amf3Writer::encode(QVariant::fromValue(array))));
    QVERIFY(again);
    QCOMPARE(again->dense.size(), 10);
    QCOMPARE(again->dense.at(8).toDateTime(), array->dense.at(2).toDateTime());
    QCOMPARE(again->dense.at(5).value<AmfVectorPtr>()->items, ints->items);
}

void tst_amfcodec::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray collection = hex("0a 07") + str3("flex.messaging.io.ArrayCollection");
    QByteArray deep;
    for (int i = 0; i < 1000; ++i)
        deep += hex("09 03 01");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated integer") << hex("04 81");
    QTest::newRow("overlong U29") << hex("04 80 01");
    QTest::newRow("overlong U29 four bytes") << hex("04 80 80 80 01");
    QTest::newRow("unknown marker") << hex("12");
    QTest::newRow("truncated double") << hex("05 00 00");
    QTest::newRow("string reference out of range") << hex("06 02");
    QTest::newRow("string longer than data") << hex("06 0b 61 62");
    QTest::newRow("object reference out of range") << hex("0a 02");
    QTest::newRow("traits reference out of range") << hex("0a 05");
    QTest::newRow("huge dense count") << hex("09 bf ff ff ff 01");
    QTest::newRow("huge sealed count") << hex("0a bf ff ff f3 01");
    QTest::newRow("byte array longer than data") << hex("0c 09 00");
    QTest::newRow("huge vector of doubles") << hex("0f bf ff ff ff 00 00");
    QTest::newRow("huge dictionary") << hex("11 bf ff ff ff 00");
    QTest::newRow("nesting too deep") << deep;
    QTest::newRow("unknown externalizable") << hex("0a 07") + str3("X") + hex("00");
    QTest::newRow("collection of a string") << collection + hex("06 03 61");
    QTest::newRow("cycle through a collection") << collection + hex("09 03 01 0a 00");
    QTest::newRow("truncated small message") << hex("0a 07") + str3("DSK") + hex("81");
    QTest::newRow("missing dynamic end") << hex("0a 0b 01") + str3("a") + hex("04 01");
    QTest::newRow("trailing bytes") << hex("01 01");
    QTest::newRow("reference to a cycle through a proxy") << hex("0a 07") + str3("flex.messaging.io.ObjectProxy") + hex("0a 00");
}

void tst_amfcodec::malformed()
{
    QFETCH(QByteArray, bytes);
    QString error;
    const QVariant value = Amf3Reader::decode(bytes, &error);
    QVERIFY(!error.isEmpty());
    QVERIFY(!value.isValid());
    // The same bytes inside a packet make the packet fail too.
    const QByteArray packet = hex("00 03 00 00 00 01") + str0("/1/onResult") + str0("null")
        + hex("ff ff ff ff") + hex("11") + bytes;
    if (!bytes.isEmpty() && bytes != hex("01 01"))
        QVERIFY(!AmfPacket::decode(packet));
}

void tst_amfcodec::roundTrips_data()
{
    QTest::addColumn<QVariant>("value");
    auto object = AmfObject::create(QStringLiteral("com.example.Thing"));
    object->addSealed(QStringLiteral("name"), QStringLiteral("Ünïcode ✓"));
    object->addSealed(QStringLiteral("count"), 3);
    object->dynamic = true;
    object->insert(QStringLiteral("extra"), 2.25);
    QTest::newRow("typed dynamic object") << QVariant::fromValue(object);
    QTest::newRow("long string") << QVariant(QString(300, QLatin1Char('z')));
    QTest::newRow("date") << QVariant(QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC));
    QTest::newRow("nested lists") << QVariant(QVariantList{QVariantList{1, 2}, QVariantList{}, true, Amf::null()});
}

void tst_amfcodec::roundTrips()
{
    QFETCH(QVariant, value);
    const QByteArray bytes = Amf3Writer::encode(value);
    const QVariant decoded = decodeOk(bytes);
    QVERIFY(decoded.isValid());
    // Equal values write equal bytes.
    QCOMPARE(Amf3Writer::encode(decoded), bytes);
}

void tst_amfcodec::writerReferences()
{
    // One object twice is written once and then referred to.
    auto shared = AmfObject::create();
    const QByteArray bytes = Amf3Writer::encode(QVariantList{QVariant::fromValue(shared), QVariant::fromValue(shared)});
    QCOMPARE(bytes, hex("09 05 01 0a 03 01 0a 02"));
    // Integers outside 29 bits travel as doubles.
    QCOMPARE(Amf3Writer::encode(qint64(1) << 40).at(0), char(0x05));
}

void tst_amfcodec::messagesBothWays()
{
    RemotingMessage request;
    request.body = {7, QStringLiteral("a@b.example")};
    request.destination = QStringLiteral("userService");
    request.operation = QStringLiteral("userSignIn");
    request.headers.insert(QStringLiteral("DSId"), QStringLiteral("nil"));
    request.messageId = QStringLiteral("M1");
    AmfPacket packet;
    packet.messages.append({QStringLiteral("null"), QStringLiteral("/2"), QVariantList{request.toAmf()}});
    const std::optional<AmfPacket> back = AmfPacket::decode(packet.encode());
    QVERIFY(back);
    QCOMPARE(back->messages.at(0).responseUri, QStringLiteral("/2"));
    const std::optional<RemotingMessage> read = RemotingMessage::fromAmf(back->messages.at(0).value.toList().value(0));
    QVERIFY(read);
    QCOMPARE(read->body, request.body);
    QCOMPARE(read->operation, request.operation);
    QCOMPARE(read->destination, request.destination);
    QCOMPARE(read->headers.value("DSId").toString(), QStringLiteral("nil"));
    QVERIFY(read->clientId.isNull());

    const std::optional<CommandMessage> ping = CommandMessage::fromAmf(decodeOk(Amf3Writer::encode(CommandMessage::ping().toAmf())));
    QVERIFY(ping);
    QCOMPARE(ping->operation, 5);
    QCOMPARE(ping->headers.value("DSMessagingVersion").toInt(), 1);
    QCOMPARE(ping->messageId.size(), 36);
    QCOMPARE(ping->messageId, ping->messageId.toUpper());

    for (auto form : {AcknowledgeMessage::Full, AcknowledgeMessage::Small}) {
        AcknowledgeMessage ack = AcknowledgeMessage::replyTo(QStringLiteral("M1"), QString());
        ack.body = QVariantList{QStringLiteral("r")};
        ack.headers.insert(QStringLiteral("DSId"), QStringLiteral("S1"));
        const std::optional<AcknowledgeMessage> got = AcknowledgeMessage::fromAmf(decodeOk(Amf3Writer::encode(ack.toAmf(form))));
        QVERIFY(got);
        QCOMPARE(got->correlationId, QStringLiteral("M1"));
        QCOMPARE(Amf::toList(got->body), (QVariantList{QStringLiteral("r")}));
        QCOMPARE(got->headers.value("DSId").toString(), QStringLiteral("S1"));
    }

    ErrorMessage error;
    error.faultCode = QStringLiteral("Server.Processing");
    error.faultString = QStringLiteral("boom");
    const std::optional<ErrorMessage> gotError = ErrorMessage::fromAmf(decodeOk(Amf3Writer::encode(error.toAmf())));
    QVERIFY(gotError);
    QCOMPARE(gotError->faultString, QStringLiteral("boom"));
}

void tst_amfcodec::manyDynamicMembers()
{
    // A reply may carry an anonymous object with very many members; each one must not cost a
    // walk over all the others (a hostile gateway could freeze the client that way). A name that
    // comes twice keeps its first place and takes the later value.
    constexpr int count = 60000;
    QByteArray amf3 = hex("0a 0b 01");
    QByteArray amf0 = hex("03");
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "m" + QByteArray::number(i);
        amf3 += str3(name) + hex("04 01");
        amf0 += str0(name) + hex("01 01");
    }
    amf3 += str3("m7") + hex("04 02") + hex("01");
    amf0 += str0("m7") + hex("01 00") + hex("00 00 09");

    const AmfObjectPtr object = Amf::toObject(decodeOk(amf3));
    QVERIFY(object);
    QCOMPARE(int(object->members.size()), count);
    QCOMPARE(object->members.at(7).first, QStringLiteral("m7"));
    QCOMPARE(object->value(u"m7").toInt(), 2);
    QCOMPARE(object->value(u"m59999").toInt(), 1);

    const QByteArray packet = hex("00 03 00 00 00 01") + str0("/1/onResult") + str0("null")
        + hex("ff ff ff ff") + amf0;
    QString error;
    const std::optional<AmfPacket> decoded = AmfPacket::decode(packet, &error);
    QVERIFY2(decoded, qPrintable(error));
    const AmfObjectPtr object0 = Amf::toObject(decoded->messages.at(0).value);
    QVERIFY(object0);
    QCOMPARE(int(object0->members.size()), count);
    QCOMPARE(object0->members.at(7).first, QStringLiteral("m7"));
    QCOMPARE(object0->value(u"m7").toBool(), false);
}

void tst_amfcodec::decodingBudget()
{
    // A U29 as the writer puts it after an integer marker.
    const auto u29 = [](int value) { return Amf3Writer::encode(QVariant(value)).mid(1); };
    const auto u32 = [](quint32 value) {
        QByteArray out;
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char(value >> shift));
        return out;
    };

    // Two bytes per object (a traits reference) would build far more than the bytes suggest.
    const int objects = int(AmfInput::maxObjects) + 10;
    QByteArray manyObjects = hex("09") + u29(objects << 1 | 1) + hex("01") + hex("0a 03 01");
    manyObjects += QByteArray(objects - 1, '\x0a').replace("\x0a", QByteArray("\x0a\x01"));
    QCOMPARE(manyObjects.size(), 1 + u29(objects << 1 | 1).size() + 1 + 3 + 2 * (objects - 1));
    QString error;
    QVERIFY(!Amf3Reader::decode(manyObjects, &error).isValid());
    QVERIFY2(error.contains(QLatin1String("too many")), qPrintable(error));

    // One byte per value, and no room is reserved for more than the budget.
    const int values = int(AmfInput::maxValues) + 1;
    const QByteArray manyValues = hex("09") + u29(values << 1 | 1) + hex("01") + QByteArray(values, '\0');
    QVERIFY(!Amf3Reader::decode(manyValues, &error).isValid());
    QVERIFY2(error.contains(QLatin1String("too many")), qPrintable(error));

    // The budget is the packet's: values spread over several messages add up.
    const int half = int(AmfInput::maxValues) / 2 + 10;
    const QByteArray nulls = hex("0a") + u32(quint32(half)) + QByteArray(half, '\x05');
    const auto message = [&](int n) {
        return str0("/" + QByteArray::number(n) + "/onResult") + str0("null") + u32(quint32(nulls.size())) + nulls;
    };
    const std::optional<AmfPacket> one = AmfPacket::decode(hex("00 03 00 00 00 01") + message(1), &error);
    QVERIFY2(one, qPrintable(error));
    QCOMPARE(one->messages.at(0).value.toList().size(), half);
    QVERIFY(!AmfPacket::decode(hex("00 03 00 00 00 02") + message(1) + message(2), &error));
    QVERIFY2(error.contains(QLatin1String("too many")), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_amfcodec)
#include "tst_amfcodec.moc"
