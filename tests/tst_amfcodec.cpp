/*
 * Checks the AMF reader and writer against byte sequences spelled out by hand, so an error that
 * both sides share still shows. Small helpers build the fixtures, and most tests decode them, look
 * at the values and compare what the writer makes of them with the same bytes. Later tests do this
 * for whole packets and messages. The rest feed broken or crafted input and expect an error
 * instead of a value.
 */
#include "remoting/Amf3Reader.h"
#include "remoting/Amf3Writer.h"
#include "remoting/AmfInput.h"
#include "remoting/AmfMessages.h"
#include "remoting/AmfPacket.h"
#include "remoting/AmfTypes.h"
#include "valueObjects/PlayerSeason.h"
#include "valueObjects/UserProfile.h"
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
    // Below 64 the length fits one U29 byte: "ab" gives 05 61 62, and 63 characters give 7f. From
    // 64 on a second byte would be needed.
    Q_ASSERT(text.size() < 64);
    out.append(char((text.size() << 1) | 1));
    return out + text;
}

// An AMF 0 string without its marker: a length of two bytes, high byte first, then the text.
// "null" becomes 00 04 6e 75 6c 6c.
QByteArray str0(const QByteArray &text)
{
    QByteArray out;
    out.append(char(text.size() >> 8)).append(char(text.size()));
    return out + text;
}

// Only warns on an error and returns what the reader gave; the caller's own checks make the test
// fail.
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
    void envelopeLengthsAreAdvisory_data();
    void envelopeLengthsAreAdvisory();
    void smallMessagesKeepByteArrays();
    void budgetFollowsTheBytes_data();
    void budgetFollowsTheBytes();
    void budgetIsThePacketsWhole();
};

// A U29 holds 7 bits in each of its first three bytes, whose top bit says that more follow, and 8
// bits in a fourth. The rows sit on both sides of each change of length.
void tst_amfcodec::integers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("value");
    QTest::newRow("0") << hex("04 00") << qint64(0);
    QTest::newRow("127") << hex("04 7f") << qint64(127);
    // 81 gives 1 with a byte to follow, so the value is 1 * 128 + 0.
    QTest::newRow("128") << hex("04 81 00") << qint64(128);
    QTest::newRow("16383") << hex("04 ff 7f") << qint64(16383);
    QTest::newRow("16384") << hex("04 81 80 00") << qint64(16384);
    QTest::newRow("2^21-1") << hex("04 ff ff 7f") << qint64(2097151);
    // The first length with a full last byte: 80 c0 80 00 gives 0, 64, 0 and 0, and 64 shifted by
    // 15 is 2097152.
    QTest::newRow("2^21") << hex("04 80 c0 80 00") << qint64(2097152);
    QTest::newRow("2^28-1") << hex("04 bf ff ff ff") << qint64(268435455);
    // The 29 bits are a signed number: all ones is 2^29 - 1, less 2^29 is -1. The next row has
    // only the top bit set, the lowest value that fits.
    QTest::newRow("-1") << hex("04 ff ff ff ff") << qint64(-1);
    QTest::newRow("-2^28") << hex("04 c0 80 80 00") << qint64(-268435456);
    // One step outside the signed range on either side, where marker 05 and eight bytes take over.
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
    // Comparing bytes also demands the shortest U29 and the right choice between the two markers.
    QCOMPARE(Amf3Writer::encode(value), bytes);
}

// In the fixture 09 07 is an array of three (3 << 1 | 1), and 01 is the empty key that ends its
// associative part. 06 00 is string reference 0, while 06 01 is an inline string of length 0.
void tst_amfcodec::stringReferences()
{
    // ["ab", "ab", ""]: the second is a reference, the empty string is never one.
    const QByteArray bytes = hex("09 07 01") + hex("06") + str3("ab") + hex("06 00 06 01");
    const AmfArrayPtr array = Amf::toArray(decodeOk(bytes));
    QVERIFY(array);
    QCOMPARE(array->dense, (QVariantList{QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("")}));
    // QString compares a null string equal to an empty one, so the comparison above would not
    // notice a null.
    QVERIFY(!array->dense.at(2).toString().isNull());
    QCOMPARE(Amf3Writer::encode(QVariantList{QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("")}), bytes);
}

// The 13 says inline object, inline traits and one sealed member (1 << 4 | 3). In the second
// object 01 is an inline object with traits reference 0, so its class and member names are not
// repeated and only the value 04 02 follows.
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
    // The writer has to use the traits reference too, or the second object would be longer.
    QCOMPARE(Amf3Writer::encode(QVariant::fromValue(array)), bytes);
}

// Arrays and objects share one reference table. The outer array takes index 0 and o takes 1, hence
// 0a 02 (1 << 1). The 0b stands for inline traits of a dynamic object without sealed members, and
// the 01 after the reference ends its members.
void tst_amfcodec::objectReferenceAndCycle()
{
    // [o, o] where o = {self: o}: the second element and the member refer to object 1.
    const QByteArray bytes = hex("09 05 01") + hex("0a 0b 01") + str3("self") + hex("0a 02 01") + hex("0a 02");
    const AmfArrayPtr array = Amf::toArray(decodeOk(bytes));
    QVERIFY(array);
    const AmfObjectPtr first = Amf::toObject(array->dense.at(0));
    QVERIFY(first);
    // Compares pointers: both places must hold the same object, not an equal copy. The member
    // refers to an object that was still being read.
    QCOMPARE(Amf::toObject(array->dense.at(1)), first);
    QCOMPARE(Amf::toObject(first->value(u"self")), first);
    // Writing it back gives the same references.
    QCOMPARE(Amf3Writer::encode(QVariant::fromValue(array)), bytes);
    // The weak back reference lets the cycle go (LeakSanitizer checks this).
    std::weak_ptr<AmfObject> watch = first;
}

void tst_amfcodec::arrayCollection()
{
    // The 07 marks inline traits of an externalizable class. No member names follow, just one
    // value, here the array of 5 and "x".
    const QByteArray bytes = hex("0a 07") + str3("flex.messaging.io.ArrayCollection") + hex("09 05 01 04 05")
        + hex("06") + str3("x");
    const RecordListPtr list = decodeOk(bytes).value<RecordListPtr>();
    QVERIFY(list);
    QCOMPARE(list->items(), (QVariantList{5, QStringLiteral("x")}));
    QCOMPARE(Amf3Writer::encode(QVariant::fromValue(list)), bytes);
    // The hand-built form of the gateway's class writes the same bytes.
    auto collection = AmfObject::create(QStringLiteral("flex.messaging.io.ArrayCollection"));
    // With this flag the sealed member's value is written alone; its name "source" appears nowhere
    // in the expected bytes.
    collection->externalizable = true;
    collection->addSealed(QStringLiteral("source"), QVariantList{5, QStringLiteral("x")});
    QCOMPARE(Amf3Writer::encode(QVariant::fromValue(collection)), bytes);
}

void tst_amfcodec::smallAcknowledgeWithUndefinedFlag()
{
    // Common group of two bytes: body; messageId as 16 raw bytes plus an undefined flag whose
    // value ("x") is read and dropped. Async group: correlationId. Then the empty DSK group.
    const QByteArray id = hex("01 23 45 67 89 ab cd ef 01 23 45 67 89 ab cd ef");
    // The flags 81 06 read as 80 (another flag byte follows) with 01 for the body, then 02 for the
    // raw messageId and 04 for the undefined one. The values follow in that order. 0c 21 is a byte
    // array of 16 (16 << 1 | 1).
    const QByteArray bytes = hex("0a 07") + str3("DSK") + hex("81 06") + hex("04 2a")
        + hex("0c 21") + id + hex("06") + str3("x") + hex("01") + hex("06") + str3("C1") + hex("00");
    const QVariant decoded = decodeOk(bytes);
    const std::optional<AcknowledgeMessage> ack = AcknowledgeMessage::fromAmf(decoded);
    QVERIFY(ack);
    QCOMPARE(ack->body.toInt(), 42);
    QCOMPARE(ack->messageId, QStringLiteral("01234567-89AB-CDEF-0123-456789ABCDEF"));
    QCOMPARE(ack->correlationId, QStringLiteral("C1"));
    // Just body, messageId and correlationId: the value of the undefined flag must be consumed, or
    // the async group would be read from the wrong place, but it leaves no member.
    QCOMPARE(Amf::toObject(decoded)->members.size(), size_t(3));
}

void tst_amfcodec::errorMessagePacket()
{
    // 11 switches from AMF 0 to AMF 3 inside the packet. 23 is inline traits with two sealed
    // members (2 << 4 | 3), whose names come first and whose values follow in the same order.
    const QByteArray value = hex("11 0a 23") + str3("flex.messaging.messages.ErrorMessage")
        + str3("faultCode") + str3("faultString") + hex("06") + str3("Server.Processing")
        + hex("06") + str3("No such user");
    // Version 3, no headers, one message. The length ff ff ff ff means unknown.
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
    // A value that is no message object gives nullopt.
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
    // In the fixture 09 15 announces ten elements (10 << 1 | 1). The date is the double 42 70 and
    // six zero bytes, 2^40 milliseconds. Both vectors carry a byte after their count that says
    // whether the length is fixed: 00 for the integers, 01 for the double.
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
    // 08 02 is object reference 1: the array itself is 0, and undefined and null take no place in
    // the table, so the date comes next.
    QCOMPARE(array->dense.at(8).toDateTime(), array->dense.at(2).toDateTime());
    const AmfArrayPtr mixed = Amf::toArray(array->dense.at(9));
    // The pair "n" = true stands before the empty key, and the dense false after it.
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

// Each row breaks one rule of the format. Many announce more than the data holds, so the reader
// must check a count before it reserves or reads that much.
void tst_amfcodec::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray collection = hex("0a 07") + str3("flex.messaging.io.ArrayCollection");
    QByteArray deep;
    // Every 09 03 01 opens an array of one element, and the next array is that element, so this
    // nests 1000 levels.
    for (int i = 0; i < 1000; ++i)
        deep += hex("09 03 01");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated integer") << hex("04 81");
    // 80 01 is the value 1 in two bytes, where 01 alone would do; such longer spellings are
    // refused.
    QTest::newRow("overlong U29") << hex("04 80 01");
    QTest::newRow("overlong U29 four bytes") << hex("04 80 80 80 01");
    QTest::newRow("unknown marker") << hex("12");
    QTest::newRow("truncated double") << hex("05 00 00");
    QTest::newRow("string reference out of range") << hex("06 02");
    // 0b announces five bytes and two follow.
    QTest::newRow("string longer than data") << hex("06 0b 61 62");
    QTest::newRow("object reference out of range") << hex("0a 02");
    // 05 is an inline object with traits reference 1 (05 >> 2), while no traits have been read
    // yet.
    QTest::newRow("traits reference out of range") << hex("0a 05");
    // The count is (2^28 - 1) >> 1, over 134 million elements, in a value of six bytes.
    QTest::newRow("huge dense count") << hex("09 bf ff ff ff 01");
    // The low bits of f3 still say inline object and inline traits, which leaves a sealed count of
    // 16777215.
    QTest::newRow("huge sealed count") << hex("0a bf ff ff f3 01");
    QTest::newRow("byte array longer than data") << hex("0c 09 00");
    QTest::newRow("huge vector of doubles") << hex("0f bf ff ff ff 00 00");
    QTest::newRow("huge dictionary") << hex("11 bf ff ff ff 00");
    QTest::newRow("nesting too deep") << deep;
    QTest::newRow("unknown externalizable") << hex("0a 07") + str3("X") + hex("00");
    QTest::newRow("collection of a string") << collection + hex("06 03 61");
    // The array inside the collection refers to object 0, the collection that is still being read.
    // An ordinary object may do this, as in objectReferenceAndCycle(), but a collection may not.
    QTest::newRow("cycle through a collection") << collection + hex("09 03 01 0a 00");
    // The top bit of 81 promises a second flag byte that is not there.
    QTest::newRow("truncated small message") << hex("0a 07") + str3("DSK") + hex("81");
    QTest::newRow("missing dynamic end") << hex("0a 0b 01") + str3("a") + hex("04 01");
    // The first 01 is a complete null; a bare decode must use up all the bytes.
    QTest::newRow("trailing bytes") << hex("01 01");
    QTest::newRow("reference to a cycle through a proxy") << hex("0a 07") + str3("flex.messaging.io.ObjectProxy") + hex("0a 00");
}

// A failed decode must give both an error text and an invalid value, not the part read so far.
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
    // Two rows are asked of the bare reader only: the empty one, and 01 01, whose first byte is
    // already a well-formed value.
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
    // 300 characters need a length of two bytes: 300 << 1 | 1 is 601, written 84 59.
    QTest::newRow("long string") << QVariant(QString(300, QLatin1Char('z')));
    QTest::newRow("date") << QVariant(QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC));
    QTest::newRow("nested lists") << QVariant(QVariantList{QVariantList{1, 2}, QVariantList{}, true, Amf::null()});
}

// Compares encodings instead of the variants, because a QVariantList comes back as an AmfArrayPtr
// and the two would not compare equal.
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
    // 0a 03 01 is an anonymous object without members. It is object 1 after the array, so its
    // second appearance is 0a 02.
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
    // The message travels as the first element of a list, which is why it is read back below with
    // toList().value(0).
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
    // A clientId that was never set must come back null, not as an empty text.
    QVERIFY(read->clientId.isNull());

    const std::optional<CommandMessage> ping = CommandMessage::fromAmf(decodeOk(Amf3Writer::encode(CommandMessage::ping().toAmf())));
    QVERIFY(ping);
    QCOMPARE(ping->operation, 5);
    QCOMPARE(ping->headers.value("DSMessagingVersion").toInt(), 1);
    // 32 hex digits and four hyphens, in upper case.
    QCOMPARE(ping->messageId.size(), 36);
    QCOMPARE(ping->messageId, ping->messageId.toUpper());

    // The full form names its members while the small one uses flag bytes; both must read back to
    // the same fields.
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
    // 03 opens an anonymous AMF 0 object. The 0b above opens a dynamic AMF 3 object, so both carry
    // their names inline, one with each value.
    QByteArray amf0 = hex("03");
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "m" + QByteArray::number(i);
        amf3 += str3(name) + hex("04 01");
        amf0 += str0(name) + hex("01 01");
    }
    // The second m7 comes last, followed by the end of each object: the empty name 01 in AMF 3,
    // and the empty name with end marker 09 in AMF 0.
    amf3 += str3("m7") + hex("04 02") + hex("01");
    amf0 += str0("m7") + hex("01 00") + hex("00 00 09");

    const AmfObjectPtr object = Amf::toObject(decodeOk(amf3));
    QVERIFY(object);
    // 60001 pairs were sent, but the repeated name adds no member.
    QCOMPARE(int(object->members.size()), count);
    QCOMPARE(object->members.at(7).first, QStringLiteral("m7"));
    QCOMPARE(object->value(u"m7").toInt(), 2);
    QCOMPARE(object->value(u"m59999").toInt(), 1);

    // No 11 precedes the value, so this one goes through the AMF 0 reader, which has to keep the
    // same rule for names.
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

void tst_amfcodec::envelopeLengthsAreAdvisory_data()
{
    QTest::addColumn<QByteArray>("headerLength");
    QTest::addColumn<QByteArray>("messageLength");
    // The header value 02 00 01 78 ("x") is 4 bytes, the message value 11 04 2a (42) is 3.
    QTest::newRow("real lengths") << hex("00 00 00 04") << hex("00 00 00 03");
    QTest::newRow("unknown lengths") << hex("ff ff ff ff") << hex("ff ff ff ff");
    QTest::newRow("zero lengths") << hex("00 00 00 00") << hex("00 00 00 00");
    QTest::newRow("zero and unknown") << hex("00 00 00 00") << hex("ff ff ff ff");
    // The header says 1 instead of 4, and the message 4096 instead of 3, far past the end of the
    // packet.
    QTest::newRow("lengths that are wrong") << hex("00 00 00 01") << hex("00 00 10 00");
}

// Every row must decode to the same values, whatever its lengths say: each value's own encoding
// decides where it ends.
void tst_amfcodec::envelopeLengthsAreAdvisory()
{
    QFETCH(QByteArray, headerLength);
    QFETCH(QByteArray, messageLength);
    // One header and two messages, so a value read past its end would show in the next one.
    const QByteArray packet = hex("00 03 00 01") + str0("h") + hex("00") + headerLength + hex("02 00 01 78")
        + hex("00 02") + str0("/1/onResult") + str0("null") + messageLength + hex("11 04 2a")
        + str0("/2/onResult") + str0("") + messageLength + hex("11 04 07");
    QString error;
    const std::optional<AmfPacket> decoded = AmfPacket::decode(packet, &error);
    QVERIFY2(decoded, qPrintable(error));
    QCOMPARE(decoded->headers.size(), 1);
    QCOMPARE(decoded->headers.at(0).name, QStringLiteral("h"));
    QCOMPARE(decoded->headers.at(0).value.toString(), QStringLiteral("x"));
    QCOMPARE(decoded->messages.size(), 2);
    QCOMPARE(decoded->messages.at(0).value.toInt(), 42);
    QCOMPARE(decoded->messages.at(1).targetUri, QStringLiteral("/2/onResult"));
    QCOMPARE(decoded->messages.at(1).value.toInt(), 7);
    // A value still has to end inside the packet.
    QVERIFY(!AmfPacket::decode(packet.chopped(1)));

    // The writer keeps writing the real length.
    AmfPacket written;
    written.headers.append({QStringLiteral("h"), false, QStringLiteral("x")});
    written.messages.append({QStringLiteral("/1/onResult"), QStringLiteral("null"), QVariant::fromValue(AmfObject::create())});
    // Both lengths are 4 here: 02 00 01 78 for the header, and 11 0a 03 01 for the empty object
    // with its switch to AMF 3. The 00 before the first length is the false given above.
    QCOMPARE(written.encode(), hex("00 03 00 01") + str0("h") + hex("00 00 00 00 04 02 00 01 78")
        + hex("00 01") + str0("/1/onResult") + str0("null") + hex("00 00 00 04 11 0a 03 01"));
}

void tst_amfcodec::smallMessagesKeepByteArrays()
{
    // DSK, common group 81 12: body and messageId, then clientId and messageId as raw bytes
    // (both given, the later one of a name stays). Async group 03: correlationId as text and
    // as raw bytes. A body of bytes 01 02 03 stays bytes; only the raw ids become id text.
    const QByteArray id = hex("01 23 45 67 89 ab cd ef 01 23 45 67 89 ab cd ef");
    const QByteArray other = hex("fe dc ba 98 76 54 32 10 fe dc ba 98 76 54 32 10");
    // 91 is 80 (another flag byte follows), 10 for messageId and 01 for the body; 03 is 01 for the
    // raw clientId and 02 for the raw messageId. The async group's 03 likewise announces
    // correlationId twice, first as the text C1 and then raw.
    const QByteArray bytes = hex("0a 07") + str3("DSK") + hex("91 03")
        + hex("0c 07 01 02 03")             // body
        + hex("0c 21") + id                  // messageId, a byte array that is no raw id here
        + hex("0c 21") + other               // clientId as 16 raw bytes
        + hex("0c 21") + id                  // messageId as 16 raw bytes
        + hex("03") + hex("06") + str3("C1") + hex("0c 21") + other
        + hex("00");
    const AmfObjectPtr message = Amf::toObject(decodeOk(bytes));
    QVERIFY(message);
    // Checks the type as well, because a body turned into text could still convert back to some
    // bytes.
    QCOMPARE(message->value(u"body").metaType(), QMetaType::fromType<QByteArray>());
    QCOMPARE(message->value(u"body").toByteArray(), hex("01 02 03"));
    QCOMPARE(message->value(u"clientId").toString(), QStringLiteral("FEDCBA98-7654-3210-FEDC-BA9876543210"));
    QCOMPARE(message->value(u"messageId").toString(), QStringLiteral("01234567-89AB-CDEF-0123-456789ABCDEF"));
    QCOMPARE(message->value(u"correlationId").toString(), QStringLiteral("FEDCBA98-7654-3210-FEDC-BA9876543210"));
    const std::optional<AcknowledgeMessage> ack = AcknowledgeMessage::fromAmf(QVariant::fromValue(message));
    QVERIFY(ack);
    QCOMPARE(ack->body.toByteArray(), hex("01 02 03"));

    // A command message's body of bytes stays bytes as well.
    const QByteArray command = hex("0a 07") + str3("DSC") + hex("01") + hex("0c 05 ab cd") + hex("00") + hex("01 04 05");
    const std::optional<CommandMessage> read = CommandMessage::fromAmf(decodeOk(command));
    QVERIFY(read);
    QCOMPARE(read->body.toByteArray(), hex("ab cd"));
    QCOMPARE(read->operation, 5);
}

// Rows are built to sizes that no spelled-out fixture could reach. What separates them is how much
// each one builds for every byte it sends, not how many values it holds.
void tst_amfcodec::budgetFollowsTheBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decodes");

    // A U29 as the writer puts it after an integer marker.
    const auto u29 = [](int value) { return Amf3Writer::encode(QVariant(value)).mid(1); };
    // The first element is separate because it carries the traits inline; the others, count - 1 of
    // them, can then refer to it.
    const auto array = [&](int count, const QByteArray &first, const QByteArray &rest) {
        QByteArray out = hex("09") + u29(count << 1 | 1) + hex("01") + first;
        out.reserve(out.size() + rest.size() * (count - 1));
        for (int i = 1; i < count; ++i)
            out += rest;
        return out;
    };
    UserProfile::_initRemoteClassAlias();
    PlayerSeason::_initRemoteClassAlias();

    // Honest replies decode at any size: one byte a value, beyond any fixed count of values.
    QTest::newRow("2.1 million nulls") << array(2'100'000, hex("01"), hex("01")) << true;
    // A ranking of 90,000 users with every member given, as a gateway writes it: the name
    // inline once, then by reference (index 24, after the class name and the 23 member names).
    QByteArray profileTraits = hex("0a") + u29(23 << 4 | 3) + str3("com.gridsage.user.UserProfile");
    for (const FieldSpec &field : UserProfile::staticRecordType().fields())
        profileTraits += str3(field.name.toLatin1());
    // The flag is cleared after the first text field, so the later text fields of that same
    // profile use the reference as well. 06 30 is string reference 24 (24 << 1).
    const auto profileValues = [](bool first) {
        QByteArray out;
        for (const FieldSpec &field : UserProfile::staticRecordType().fields()) {
            if (field.kind == FieldKind::Text) {
                out += first ? hex("06") + str3("Fin Tesla") : hex("06 30");
                first = false;
            } else {
                out += field.kind == FieldKind::Integer ? hex("04 07") : hex("03");
            }
        }
        return out;
    };
    // Each later profile is 0a 01 and 23 values of one or two bytes, so a record always costs at
    // least 25 bytes.
    QTest::newRow("90,000 profiles") << array(90'000, profileTraits + profileValues(true),
                                              hex("0a 01") + profileValues(false)) << true;

    // Crafted ones cannot build much more than their size: two bytes per object through a
    // traits reference, each one standing for a whole record or an empty object.
    const QByteArray seasonTraits = hex("0a 03") + str3("com.gridsage.playerSeason.PlayerSeason");
    QTest::newRow("records of two bytes") << array(20'000, seasonTraits, hex("0a 01")) << false;
    // Only about 640 bytes, which shows that the limit also holds for small input.
    QTest::newRow("a few records of two bytes") << array(300, seasonTraits, hex("0a 01")) << false;
    QTest::newRow("objects of two bytes") << array(100'000, hex("0a 03 01"), hex("0a 01")) << false;
}

void tst_amfcodec::budgetFollowsTheBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decodes);
    QString error;
    const QVariant value = Amf3Reader::decode(bytes, &error);
    QVERIFY2(value.isValid() == decodes, qPrintable(error));
    // The crafted rows are well formed, so the text has to name the budget; another error would
    // mean that the fixture itself is broken.
    if (!decodes)
        QVERIFY2(error.contains(QLatin1String("too many")), qPrintable(error));
    else
        QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_amfcodec::budgetIsThePacketsWhole()
{
    PlayerSeason::_initRemoteClassAlias();
    // Records of two bytes each: one message's worth fits the small allowance that every
    // packet has, two of them in one packet do not.
    const int records = 40;
    // The count goes in as a single byte, 40 << 1 | 1 = 51 in hex, which works while records stays
    // below 64.
    QByteArray records3 = hex("09") + QByteArray(1, char(records << 1 | 1)) + hex("01 0a 03")
        + str3("com.gridsage.playerSeason.PlayerSeason");
    for (int i = 1; i < records; ++i)
        records3 += hex("0a 01");
    // Every message brings its own array and its own inline traits, so each would decode alone.
    const auto message = [&](int n) {
        return str0("/" + QByteArray::number(n) + "/onResult") + str0("null") + hex("ff ff ff ff 11") + records3;
    };
    QString error;
    const std::optional<AmfPacket> one = AmfPacket::decode(hex("00 03 00 00 00 01") + message(1), &error);
    QVERIFY2(one, qPrintable(error));
    QCOMPARE(Amf::toList(one->messages.at(0).value).size(), records);
    // The count 00 10 is sixteen messages, together 16 * 40 = 640 records.
    QByteArray many = hex("00 03 00 00 00 10");
    for (int n = 1; n <= 16; ++n)
        many += message(n);
    // Fails although each message passes alone, so the allowance is counted over the packet and
    // does not start again with each message.
    QVERIFY(!AmfPacket::decode(many, &error));
    QVERIFY2(error.contains(QLatin1String("too many")), qPrintable(error));
}

// Runs the suite with a QCoreApplication, so it needs no display.
QTEST_GUILESS_MAIN(tst_amfcodec)
#include "tst_amfcodec.moc"
