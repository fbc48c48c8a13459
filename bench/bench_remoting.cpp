// Encode and decode figures of large replies: the ranking (10,000 and 100,000 user profiles in
// an ArrayCollection) and a player list (1,000 players). Prints one "name: value" line per figure.
#include "remoting/Amf3Reader.h"
#include "remoting/Amf3Writer.h"
#include "remoting/AmfMessages.h"
#include "remoting/AmfPacket.h"
#include "remoting/RecordConversion.h"
#include "remoting/RemoteObject.h"
#include "remoting/ReplyDecoder.h"
#include "valueObjects/Player.h"
#include "valueObjects/PlayerResponse.h"
#include "valueObjects/PlayerSeason.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

// Heap accounting: this program's malloc family forwards to glibc and counts live bytes, so
// the peak of a phase can be read without outside tools.
extern "C" {
// glibc's own entry points to its allocator. The replacements below need them because calling
// malloc from within malloc would call itself without end.
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);
}

namespace {
// Both counters are atomic since the malloc family may be called from several threads. They are
// initialised at compile time, so allocations made before main() already find them usable.
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};
// Counting costs time, so it is on only while memory is measured.
std::atomic<bool> counting{false};

// Adds a new block to the live total and raises the peak if needed. A null pointer, the result of
// a failed allocation, is ignored. The size is what malloc_usable_size reports, which can be more
// than was asked for; uncounted() uses the same measure, so a block adds and removes the same
// amount.
void counted(void *ptr)
{
    if (!ptr || !counting.load(std::memory_order_relaxed))
        return;
    const long long now = liveBytes += (long long)malloc_usable_size(ptr);
    long long peak = peakBytes.load();
    // A failed exchange loads the current peak into peak, and the test is made again. With now 300
    // and peak 200, if another thread stores 350 first, the exchange fails, peak becomes 350 and
    // the loop ends without lowering it.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}
// Has to run before the block is released, because the size is read from the block itself.
void uncounted(void *ptr)
{
    if (ptr && counting.load(std::memory_order_relaxed))
        liveBytes -= (long long)malloc_usable_size(ptr);
}
}

extern "C" {
void *malloc(size_t size)
{
    void *ptr = __libc_malloc(size);
    counted(ptr);
    return ptr;
}
void *calloc(size_t count, size_t size)
{
    void *ptr = __libc_calloc(count, size);
    counted(ptr);
    return ptr;
}
void *realloc(void *old, size_t size)
{
    // The old size is taken off first, since the old block may be gone after the call. For a null
    // old nothing is taken off and the call acts as malloc.
    uncounted(old);
    void *ptr = __libc_realloc(old, size);
    counted(ptr);
    return ptr;
}
void free(void *ptr)
{
    uncounted(ptr);
    __libc_free(ptr);
}
void *memalign(size_t alignment, size_t size)
{
    void *ptr = __libc_memalign(alignment, size);
    counted(ptr);
    return ptr;
}
void *aligned_alloc(size_t alignment, size_t size)
{
    // memalign() above does the counting; counting here as well would add the block twice.
    return memalign(alignment, size);
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    *out = memalign(alignment, size);
    // This function reports failure through its return value, so a null from memalign() becomes a
    // nonzero result.
    return *out ? 0 : 12;
}
}

namespace {

// madeUpWord() takes the remainder by 16 as index here, and sampleValue() does the same with teams
// and uses 6 for positions. A change in the length of a table needs the same change there.
const char *const syllables[] = {"bra", "ken", "dor", "li", "mar", "vo", "tes", "qui", "lan", "ro",
                                 "sel", "fa", "nor", "gid", "pe", "zu"};
const char *const teams[] = {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE", "DAL", "DEN",
                             "DET", "GB", "HOU", "IND", "JAX", "KC"};
const char *const positions[] = {"QB", "RB", "WR", "TE", "K", "DEF"};

// Builds a word of three syllables from a number, the same word for the same number. Seed 0 picks
// entry 0, then seed becomes 3, then 10, which gives "Bralisel". Words repeat every 4096 seeds.
// The seed must not be negative, as its remainder would then index before the table.
QString madeUpWord(int seed)
{
    QString word;
    for (int i = 0; i < 3; ++i) {
        word += QString::fromLatin1(syllables[seed % 16]);
        seed = seed / 16 + 7 * i + 3;
    }
    word[0] = word[0].toUpper();
    return word;
}

// Realistic values by field name, with a fallback by kind.
QVariant sampleValue(const FieldSpec &field, int i)
{
    // Static, so the table is built on the first call and not again for each field of each record.
    // The values depend on the index alone, which gives every run the same data.
    static const QHash<QString, std::function<QVariant(int)>> known = {
        {QStringLiteral("name"), [](int n) { return madeUpWord(n) + QLatin1Char(' ') + madeUpWord(n * 31 + 5); }},
        {QStringLiteral("firstName"), [](int n) { return madeUpWord(n); }},
        {QStringLiteral("lastName"), [](int n) { return madeUpWord(n * 31 + 5); }},
        {QStringLiteral("shortName"), [](int n) { return madeUpWord(n).left(1) + QStringLiteral(". ") + madeUpWord(n * 31 + 5); }},
        {QStringLiteral("email"), [](int n) { return QStringLiteral("%1.%2@mail.example").arg(madeUpWord(n).toLower()).arg(n); }},
        {QStringLiteral("password"), [](int n) { return QStringLiteral("h$%1").arg(qHash(n) & 0xffffffffu, 8, 16, QLatin1Char('0')); }},
        {QStringLiteral("deviceID"), [](int n) { return QStringLiteral("DEV-%1-%2").arg(n, 6, 10, QLatin1Char('0')).arg(n % 7); }},
        {QStringLiteral("location"), [](int n) { return madeUpWord(n % 200) + QStringLiteral(", ") + QString::fromLatin1(teams[n % 16]); }},
        {QStringLiteral("account"), [](int n) { return n % 5 ? QStringLiteral("standard") : QStringLiteral("premium"); }},
        {QStringLiteral("status"), [](int n) { return n % 9 ? QStringLiteral("active") : QStringLiteral("inactive"); }},
        {QStringLiteral("signUpDate"), [](int n) { return QStringLiteral("2026-%1-%2").arg(1 + n % 12, 2, 10, QLatin1Char('0')).arg(1 + n % 28, 2, 10, QLatin1Char('0')); }},
        {QStringLiteral("team"), [](int n) { return QString::fromLatin1(teams[n % 16]); }},
        {QStringLiteral("position"), [](int n) { return QString::fromLatin1(positions[n % 6]); }},
        {QStringLiteral("photoUrl"), [](int n) { return QStringLiteral("http://images.example/player/%1.jpg").arg(10000 + n); }},
    };
    // The name is looked up before the kind, so a field listed above gets its text whatever kind
    // it has.
    const auto found = known.constFind(field.name);
    if (found != known.constEnd())
        return found.value()(i);
    switch (field.kind) {
    // The length of the name is mixed in so that fields with names of different length differ
    // within a record: for i = 10 and a name of six letters the value is 370 + 6078 = 6448.
    case FieldKind::Integer: return (i * 37 + int(field.name.size()) * 1013) % 250000;
    case FieldKind::Boolean: return i % 3 != 0;
    case FieldKind::Real: return 1.5 + (i % 300) * 0.25;
    // Forty different texts per field, so long lists repeat them.
    case FieldKind::Text: return field.name + QLatin1Char('-') + QString::number(i % 40);
    // An invalid value tells filledRecord() to leave the field as create() made it.
    default: return QVariant();
    }
}

RecordPtr filledRecord(const RecordType &type, int i)
{
    const RecordPtr record = type.create();
    for (int f = 0; f < type.fieldCount(); ++f) {
        const QVariant value = sampleValue(type.fields()[size_t(f)], i);
        if (value.isValid())
            record->assign(f, value);
    }
    return record;
}

// Builds the reply record that the server would send: count filled records under listField, and
// the status fields around them. The list goes in as a shared pointer, so the records are not
// copied.
RecordPtr reply(const RecordType &replyType, const RecordType &elementType, const QString &listField, int count)
{
    auto list = std::make_shared<RecordList>();
    for (int i = 0; i < count; ++i)
        list->append(QVariant::fromValue(filledRecord(elementType, i)));
    const RecordPtr response = replyType.create();
    response->assign(replyType.indexOf(u"statusID"), 1);
    response->assign(replyType.indexOf(u"responseSize"), count);
    response->assign(replyType.indexOf(u"status"), QStringLiteral("SUCCESS"));
    response->assign(replyType.indexOf(u"alertMessages"), QVariant::fromValue(std::make_shared<RecordList>()));
    response->assign(replyType.indexOf(listField), QVariant::fromValue(list));
    response->assign(replyType.indexOf(u"statusMessage"), QStringLiteral("OK"));
    return response;
}

// Wraps the record in an acknowledge message and a packet. The target "/1/onResult" answers the
// call "/1", the same name decodeReply() asks for.
QByteArray encodeReply(const RecordPtr &body)
{
    AcknowledgeMessage ack = AcknowledgeMessage::replyTo(QStringLiteral("0D4B3A2C-1E5F-4A6B-8C7D-9E0F1A2B3C4D"),
                                                         QStringLiteral("6C1B2A3D-4E5F-4061-8273-9A4B5C6D7E8F"));
    ack.body = QVariant::fromValue(body);
    AmfPacket packet;
    packet.messages.append({QStringLiteral("/1/onResult"), QStringLiteral("null"), ack.toAmf(AcknowledgeMessage::Small)});
    return packet.encode();
}

// Runs both steps of receiving a reply: unpacking the packet, then converting its body to the
// result type of the operation. A failure goes to stderr, apart from the figures on stdout, and
// does not stop the run.
QVariant decodeReply(const QByteArray &bytes, const RemoteOperation &operation)
{
    const ReplyOutcome outcome = ReplyOutcome::decode(bytes, QStringLiteral("/1"));
    QString error;
    const QVariant result = RecordConversion::convertResult(operation, outcome.body, &error);
    if (outcome.fault || !error.isEmpty())
        std::fprintf(stderr, "decode failed: %s\n", qPrintable(outcome.fault ? outcome.fault->faultString : error));
    return result;
}

// Both times are in milliseconds.
struct Timing
{
    double median;
    double best;
};

// Calls prepare() before the clock starts and work() under it, once per run. runs must be at least
// 1, because the results are read from the sorted list without a check; an odd number has a true
// middle, as 11 runs give times[5].
Timing timeRuns(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

void measure(const char *name, const RecordType &replyType, const RecordType &elementType,
             const QString &listField, int count, bool withMemory)
{
    // Built once, outside the timed parts, and encoded again in each run.
    const RecordPtr body = reply(replyType, elementType, listField, count);
    QByteArray bytes;
    // Clearing bytes beforehand keeps the release of the previous reply out of the time. The last
    // run leaves its reply in bytes, which the decoding below reads, so encoding has to come
    // first.
    const Timing encode = timeRuns(11, [&]() { bytes.clear(); }, [&]() { bytes = encodeReply(body); });
    const RemoteOperation operation{QStringLiteral("op"), &replyType, nullptr};
    // The decoded reply is released outside the timed part.
    QVariant decoded;
    const Timing decode = timeRuns(11, [&]() { decoded = QVariant(); }, [&]() { decoded = decodeReply(bytes, operation); });
    // Drops the result of the last run, so that the memory part starts with no decoded reply.
    decoded = QVariant();

    // The median of the runs, and the best run (the figure on a machine with nothing else to do).
    std::printf("%s_decode_ms: %.2f\n", name, decode.median);
    std::printf("%s_decode_best_ms: %.2f\n", name, decode.best);
    std::printf("%s_encode_ms: %.2f\n", name, encode.median);
    std::printf("%s_encode_best_ms: %.2f\n", name, encode.best);
    std::printf("%s_bytes: %lld\n", name, (long long)bytes.size());
    if (withMemory) {
        // Only blocks allocated while counting are counted, also when they are freed.
        liveBytes = 0;
        peakBytes = 0;
        counting = true;
        decoded = decodeReply(bytes, operation);
        // Read while decoded still holds the reply: this is what the finished result keeps,
        // whereas the peak also has the temporary blocks of decoding.
        const long long retained = liveBytes.load();
        const long long peak = peakBytes.load();
        counting = false;
        decoded = QVariant();
        std::printf("%s_decoded_peak_mb: %.2f\n", name, peak / (1024.0 * 1024.0));
        std::printf("%s_decoded_retained_mb: %.2f\n", name, retained / (1024.0 * 1024.0));
    }
}

// A crafted reply: 500,000 season records of two bytes each (a traits reference), which the
// decoder refuses; the figure is what it held before refusing, per byte of the reply.
void measureCrafted()
{
    constexpr int count = 500000;
    const QByteArray className = "com.gridsage.playerSeason.PlayerSeason";
    // An AMF3 length is shifted left by one with the low bit set, so 500,000 is written as
    // 1,000,001. The writer puts a type marker in front of the number, which mid(1) drops.
    QByteArray bytes = "\x09" + Amf3Writer::encode(QVariant(count << 1 | 1)).mid(1) + "\x01\x0a\x03";
    // The name has 38 characters, so its length is written as 77. This form of one byte holds up
    // to 127, that is, names of at most 63 characters.
    bytes += char(className.size() << 1 | 1) + className;
    // Starts at 1 because the first record, the one that spells out the class name, is already in
    // bytes.
    for (int i = 1; i < count; ++i)
        bytes += "\x0a\x01";
    liveBytes = 0;
    peakBytes = 0;
    counting = true;
    QString error;
    const bool decoded = Amf3Reader::decode(bytes, &error).isValid();
    counting = false;
    std::printf("crafted_records_bytes: %lld\n", (long long)bytes.size());
    std::printf("crafted_records_refused: %s\n", decoded ? "no" : "yes");
    std::printf("crafted_records_peak_mb: %.2f\n", peakBytes.load() / (1024.0 * 1024.0));
    std::printf("crafted_records_peak_per_byte: %.1f\n", double(peakBytes.load()) / bytes.size());
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The types are registered before the first reply is decoded, as the decoder finds a class by
    // the alias in the data.
    UserResponse::ensureRegistered();
    UserProfile::_initRemoteClassAlias();
    PlayerResponse::ensureRegistered();
    Player::_initRemoteClassAlias();
    measure("ranking10k", UserResponse::staticRecordType(), UserProfile::staticRecordType(),
            QStringLiteral("userProfileList"), 10000, true);
    measure("ranking100k", UserResponse::staticRecordType(), UserProfile::staticRecordType(),
            QStringLiteral("userProfileList"), 100000, true);
    // measureCrafted() names this class by text alone, so it has to be registered before that
    // call.
    PlayerSeason::ensureRegistered();
    measureCrafted();
    measure("players1k", PlayerResponse::staticRecordType(), Player::staticRecordType(),
            QStringLiteral("playerList"), 1000, true);
    return 0;
}
