// Builds 10,000 UserProfile records the way the decoder does (alias look-up, create, assign
// every member by name) and reports the time and the peak memory of the process.
#include "valueObjects/UserProfile.h"
#include "valueObjects/record/RemoteClassRegistry.h"

#include <QElapsedTimer>
#include <QStringList>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

int main()
{
    constexpr int count = 10000;
    UserProfile::ensureRegistered();
    const RecordType *type = RemoteClassRegistry::lookup(u"com.gridsage.user.UserProfile");
    if (!type)
        return 1;

    // Member names as a decoder holds them after reading the traits once.
    QStringList members;
    for (const FieldSpec &field : type->fields())
        members.append(field.name);

    // Decoded values, made before the clock starts: the decoder's own work is not measured here.
    std::vector<QVariantList> values(count);
    for (int i = 0; i < count; ++i) {
        for (const FieldSpec &field : type->fields()) {
            switch (field.kind) {
            case FieldKind::Integer: values[size_t(i)].append(i); break;
            case FieldKind::Boolean: values[size_t(i)].append(i % 2 == 0); break;
            default: values[size_t(i)].append(QStringLiteral("user%1@example.com").arg(i)); break;
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long baseline = usage.ru_maxrss;

    // The best of a few rounds, so that a busy machine does not decide the figure.
    double ms = 0;
    for (int round = 0; round < 5; ++round) {
        std::vector<RecordPtr> records;
        records.reserve(count);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i) {
            RecordPtr record = type->create();
            const QVariantList &row = values[size_t(i)];
            for (qsizetype m = 0; m < members.size(); ++m)
                record->assign(type->indexOf(members[m]), row[m]);
            records.push_back(std::move(record));
        }
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        ms = round == 0 ? elapsed : std::min(ms, elapsed);
    }

    getrusage(RUSAGE_SELF, &usage);
    std::printf("records_rss_growth_mb: %.1f\n", double(usage.ru_maxrss - baseline) / 1024.0);
    std::printf("records_userprofile_10000_build_ms: %.2f\n", ms);
    std::printf("records_peak_rss_mb: %.1f\n", double(usage.ru_maxrss) / 1024.0);
    std::printf("records_userprofile_bytes_estimate: %zu\n",
                sizeof(UserProfile) + type->storageSize());
    return 0;
}
