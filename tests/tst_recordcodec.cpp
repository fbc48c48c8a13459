/*
 * Checks how records travel as AMF3. Bytes written by hand go through Amf3Reader to fix the wire
 * format, and filled records go through Amf3Writer and back to show that no field is lost. Another
 * case reads the writer's output piece by piece, and the last turns service results into records
 * with RecordConversion. The aliases are registered in initTestCase before any decoding, since a
 * typed object names its class by alias. The helpers filled and sameRecord walk the field list of
 * a type, so a newly added field is covered without a change here.
 */
#include "remoting/Amf3Reader.h"
#include "remoting/Amf3Writer.h"
#include "remoting/AmfTypes.h"
#include "remoting/RecordConversion.h"
#include "remoting/RemoteObject.h"
#include "AllRecordTypes.h"

#include <QtTest>

#include <cmath>

namespace {
// Turns spaced hex digits into raw bytes, so "0a 3b" becomes two bytes.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(QByteArray(digits).replace(' ', ""));
}

// Writes an AMF3 string in literal form: the length shifted left by one, with the low bit set to
// mark a literal instead of a reference. "id" becomes 05 69 64.
QByteArray str3(const QByteArray &text)
{
    // The header has to fit one byte, which holds values up to 127: length 63 gives exactly 127,
    // while 64 would give 129 and need two.
    Q_ASSERT(text.size() < 64);
    return QByteArray(1, char((text.size() << 1) | 1)) + text;
}

// Returns null for an unknown name. filled() dereferences the result, so each nested element type
// has to be in allRecordTypes().
const RecordType *typeNamed(const QString &entityName)
{
    for (const RecordType *type : allRecordTypes()) {
        if (type->entityName() == entityName)
            return type;
    }
    return nullptr;
}

// A record with every field set to a value that differs from a new record's, nested ones too.
RecordPtr filled(const RecordType &type, int seed)
{
    const RecordPtr record = type.create();
    for (int i = 0; i < type.fieldCount(); ++i) {
        const FieldSpec &field = type.fields()[size_t(i)];
        switch (field.kind) {
        // Seed 3 and field 2 give 2502. The index makes neighbouring fields differ, so swapped
        // values are noticed.
        case FieldKind::Integer: record->assign(i, seed * 1000 + i - 500); break;
        // The check mark takes three bytes in UTF-8, so a length counted in characters instead of
        // bytes would break the round trip.
        case FieldKind::Text: record->assign(i, QStringLiteral("%1 %2 ✓").arg(field.name).arg(seed)); break;
        case FieldKind::Boolean: record->assign(i, true); break;
        // Eighths are exact in binary, so plain equality holds after the trip.
        case FieldKind::Real: record->assign(i, seed + i / 8.0); break;
        // The recursion ends as long as no record type nests itself, directly or through another.
        case FieldKind::Record: record->assign(i, QVariant::fromValue(filled(*typeNamed(field.elementType), seed + 1))); break;
        case FieldKind::List: {
            auto list = std::make_shared<RecordList>();
            // Two elements with different contents, so that a changed order or a repeated element
            // shows up.
            for (int n = 0; n < 2; ++n) {
                if (field.elementType == QLatin1String("String"))
                    list->append(QStringLiteral("alert %1").arg(n));
                else
                    list->append(QVariant::fromValue(filled(*typeNamed(field.elementType), seed + n + 1)));
            }
            record->assign(i, QVariant::fromValue(list));
            break;
        }
        }
    }
    return record;
}

// Field-by-field equality, nested records and lists included.
bool sameValue(const QVariant &a, const QVariant &b);

bool sameRecord(const RecordPtr &a, const RecordPtr &b)
{
    if (!a || !b)
        return !a && !b;
    // Types are compared by address, as there is one RecordType object for each class.
    if (&a->recordType() != &b->recordType())
        return false;
    for (int i = 0; i < a->recordType().fieldCount(); ++i) {
        if (!sameValue(a->value(i), b->value(i))) {
            // Names the field that differs. For nested records each level adds its own line,
            // innermost first.
            qWarning() << a->recordType().entityName() << a->recordType().fields()[size_t(i)].name
                       << a->value(i) << b->value(i);
            return false;
        }
    }
    return true;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // The type of a chooses the comparison. If b holds something else, value() yields a null
    // pointer, which does not equal a record that is present.
    if (a.metaType() == QMetaType::fromType<RecordPtr>())
        return sameRecord(a.value<RecordPtr>(), b.value<RecordPtr>());
    if (a.metaType() == QMetaType::fromType<RecordListPtr>()) {
        const RecordListPtr x = a.value<RecordListPtr>();
        const RecordListPtr y = b.value<RecordListPtr>();
        // Two null lists count as equal. One null list, or two lists of different size, makes the
        // returned expression false.
        if (!x || !y || x->size() != y->size())
            return !x && !y;
        for (qsizetype i = 0; i < x->size(); ++i) {
            if (!sameValue(x->at(i), y->at(i)))
                return false;
        }
        return true;
    }
    // NaN is not equal to itself, and new records carry it in their reals, so it needs a test of
    // its own.
    if (a.metaType() == QMetaType::fromType<double>() && std::isnan(a.toDouble()))
        return std::isnan(b.toDouble());
    return a == b;
}

// Only prints the error. The caller notices a failed decode by the null record or array it gets
// from the invalid value.
QVariant decodeOk(const QByteArray &bytes)
{
    QString error;
    const QVariant value = Amf3Reader::decode(bytes, &error);
    if (!error.isEmpty())
        qWarning() << error;
    return value;
}

const QByteArray profileAlias = "com.gridsage.user.UserProfile";
const QByteArray responseAlias = "com.gridsage.user.UserResponse";
}

class tst_recordcodec : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typedObjectBecomesRecord();
    void referencesKeepOneRecord();
    void refusedValuesAreErrors_data();
    void refusedValuesAreErrors();
    void roundTripOfEveryRecord_data();
    void roundTripOfEveryRecord();
    void recordTravelsWithAliasAndFieldsInOrder();
    void resultConversion();
};

void tst_recordcodec::initTestCase()
{
    for (const RecordType *type : allRecordTypes())
        type->initRemoteClassAliasSingleChild();
}

// The header 3b of the first object is 59: the low bits 1011 say inline object, inline traits, not
// externalizable, dynamic, and 59 >> 4 gives three sealed members.
void tst_recordcodec::typedObjectBecomesRecord()
{
    // Sealed id, name and a member the record does not have; tokens as a dynamic member; the
    // second object's id is out of 29-bit range and arrives as a double.
    const QByteArray first = hex("0a 3b") + str3(profileAlias) + str3("id") + str3("name") + str3("bogus")
        + hex("04 07") + hex("06") + str3("Kiro Vantes") + hex("04 01") + str3("tokens") + hex("04 04") + hex("01");
    // Here 01 reuses the traits of the first object, and 06 08 is string reference 4, "Kiro
    // Vantes", after the alias, id, name and bogus. The double 41 d0 and zeros is 2 to the power
    // 30. The last two bytes are a null bogus and the end of the dynamic members.
    const QByteArray second = hex("0a 01") + hex("05 41 d0 00 00 00 00 00 00") + hex("06 08") + hex("01") + hex("01");
    // 09 05 01 opens an array of 5 >> 1 = 2 elements with no named entries.
    const AmfArrayPtr array = Amf::toArray(decodeOk(hex("09 05 01") + first + second));
    QVERIFY(array);
    const auto profile = recordCast<UserProfile>(array->dense.at(0).value<RecordPtr>());
    QVERIFY(profile);
    QCOMPARE(profile->id(), 7);
    QCOMPARE(profile->name(), QStringLiteral("Kiro Vantes"));
    QCOMPARE(profile->tokens(), 4);
    // A member that is not in the message keeps the value of a new record.
    QVERIFY(profile->email().isNull());
    const auto other = recordCast<UserProfile>(array->dense.at(1).value<RecordPtr>());
    QVERIFY(other);
    QCOMPARE(other->id(), 1 << 30);
    QCOMPARE(other->name(), QStringLiteral("Kiro Vantes"));
}

// The header 13 is 19: inline, not dynamic, one sealed member. The closing 0a 06 is object
// reference 3, because the response, the collection, the inner array and the profile are numbered
// 0 to 3 in order of appearance.
void tst_recordcodec::referencesKeepOneRecord()
{
    // UserResponse { userProfileList: ArrayCollection [p, p] }: both elements are one record.
    const QByteArray bytes = hex("0a 13") + str3(responseAlias) + str3("userProfileList")
        + hex("0a 07") + str3("flex.messaging.io.ArrayCollection")
        + hex("09 05 01") + hex("0a 13") + str3(profileAlias) + str3("id") + hex("04 02") + hex("0a 06");
    const auto response = recordCast<UserResponse>(decodeOk(bytes).value<RecordPtr>());
    QVERIFY(response);
    const RecordListPtr list = response->userProfileList();
    QVERIFY(list);
    QCOMPARE(list->size(), 2);
    // Compares pointers, so two equal copies would fail.
    QCOMPARE(list->at(0).value<RecordPtr>(), list->at(1).value<RecordPtr>());
    QCOMPARE(recordCast<UserProfile>(list->at(0).value<RecordPtr>())->id(), 2);

    // A plain array in a list field is wrapped into a list of the same elements.
    const QByteArray plain = hex("0a 13") + str3(responseAlias) + str3("alertMessages") + hex("09 05 01 06")
        + str3("one") + hex("06") + str3("two");
    const auto withPlain = recordCast<UserResponse>(decodeOk(plain).value<RecordPtr>());
    QVERIFY(withPlain && withPlain->alertMessages());
    QCOMPARE(withPlain->alertMessages()->items(), (QVariantList{QStringLiteral("one"), QStringLiteral("two")}));
}

void tst_recordcodec::refusedValuesAreErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("number for a list field") << hex("0a 13") + str3(responseAlias) + str3("userProfileList") + hex("04 05");
    QTest::newRow("text for a list field") << hex("0a 13") + str3(responseAlias) + str3("alertMessages") + hex("06") + str3("x");
    // 0a 00 refers to object 0, the response still being read. Accepting it would give a record
    // whose list leads back to itself, and a walk such as sameRecord would never end on it.
    QTest::newRow("record inside itself") << hex("0a 13") + str3(responseAlias) + str3("userProfileList")
        + hex("0a 07") + str3("flex.messaging.io.ArrayCollection") + hex("09 03 01 0a 00");
}

void tst_recordcodec::refusedValuesAreErrors()
{
    QFETCH(QByteArray, bytes);
    QString error;
    // A refusal has to show in both ways, an invalid value and an error text.
    QVERIFY(!Amf3Reader::decode(bytes, &error).isValid());
    QVERIFY(!error.isEmpty());
}

void tst_recordcodec::roundTripOfEveryRecord_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < allRecordTypes().size(); ++i)
        QTest::newRow(qPrintable(allRecordTypes()[i]->entityName())) << i;
}

void tst_recordcodec::roundTripOfEveryRecord()
{
    QFETCH(int, index);
    const RecordType &type = *allRecordTypes()[index];
    const RecordPtr original = filled(type, 3);
    const QByteArray bytes = Amf3Writer::encode(QVariant::fromValue(original));
    const RecordPtr decoded = decodeOk(bytes).value<RecordPtr>();
    QVERIFY(decoded);
    // Rules out that the very same object came back, which would make the field comparison below
    // meaningless.
    QVERIFY(decoded != original);
    QVERIFY(sameRecord(original, decoded));
    // A new record (none in every text, NaN in every real) survives the trip too.
    const RecordPtr empty = type.create();
    QVERIFY(sameRecord(empty, decodeOk(Amf3Writer::encode(QVariant::fromValue(empty))).value<RecordPtr>()));
}

void tst_recordcodec::recordTravelsWithAliasAndFieldsInOrder()
{
    const RecordType &type = Question::staticRecordType();
    const QByteArray bytes = Amf3Writer::encode(QVariant::fromValue(type.create()));
    AmfInput in(bytes);
    QCOMPARE(in.readU8(), quint8(0x0A));
    // The same layout as in the hand-written bytes: the member count above four flag bits, where 3
    // means inline object and inline traits, neither externalizable nor dynamic.
    QCOMPARE(in.readU29(), quint32((type.fields().size() << 4) | 0x03));
    // Drops the literal bit to get the length. This works because each name occurs here for the
    // first time; a repeated string would be sent as a reference and misread as a length.
    const auto readText = [&in]() { return AmfInput::utf8(in.readBytes(in.readU29() >> 1)); };
    QCOMPARE(readText(), QStringLiteral("com.gridsage.question.Question"));
    for (const FieldSpec &field : type.fields())
        QCOMPARE(readText(), field.name);
    QVERIFY(!in.hasError());
}

void tst_recordcodec::resultConversion()
{
    // The two operations differ in which type pointer is set: the first expects one record, the
    // second a list of records.
    const RemoteOperation single{QStringLiteral("userSignIn"), &UserResponse::staticRecordType(), nullptr};
    const RemoteOperation many{QStringLiteral("initUserProfile"), nullptr, &UserProfile::staticRecordType()};

    auto anonymous = AmfObject::create();
    anonymous->dynamic = true;
    anonymous->insert(QStringLiteral("statusID"), 0);
    anonymous->insert(QStringLiteral("statusMessage"), QStringLiteral("Wrong password"));
    // A member that the record does not have is passed over without an error.
    anonymous->insert(QStringLiteral("unknown"), 1);
    QString error;
    const auto response = recordCast<UserResponse>(
        RecordConversion::convertResult(single, QVariant::fromValue(anonymous), &error).value<RecordPtr>());
    QVERIFY(error.isEmpty());
    QVERIFY(response);
    QCOMPARE(response->statusMessage(), QStringLiteral("Wrong password"));

    const QVariant typed = QVariant::fromValue(filled(UserProfile::staticRecordType(), 1));
    const QVariant list = RecordConversion::convertResult(many, QVariantList{typed, QVariant::fromValue(anonymous)}, &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(list.value<RecordListPtr>()->size(), 2);
    // An element that is already a record goes into the list as the same object, while the untyped
    // object beside it has to be converted.
    QCOMPARE(list.value<RecordListPtr>()->at(0).value<RecordPtr>(), typed.value<RecordPtr>());

    // Nothing, a number, a record of another class and an object of a foreign class are each
    // refused where a UserResponse is expected.
    const QVariant wrong[] = {QVariant(), QVariant(5), typed, QVariant::fromValue(AmfObject::create(QStringLiteral("com.other.Thing")))};
    for (const QVariant &value : wrong) {
        // Cleared each time, so that the text left by the previous value cannot satisfy the check.
        error.clear();
        RecordConversion::convertResult(single, value, &error);
        QVERIFY2(!error.isEmpty(), value.typeName());
    }
    error.clear();
    // A lone record is not wrapped into a list of one; the operation reports an error.
    RecordConversion::convertResult(many, typed, &error);
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_recordcodec)
#include "tst_recordcodec.moc"
