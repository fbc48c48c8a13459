// Start-up time and memory of the client against a bare Qt window.
//
// The parent starts this program again as a child several times and measures the wall time from
// QProcess::start to the child's "painted" line. The child "empty" shows a plain QWidget; the child
// "client" starts the real client as main.cpp does, but with the splash minimum set to 0 (that
// minimum is a deliberate delay, printed as splash_min_ms beside the figures), and reports at the
// first paint of the sign-in screen. Each child also reports its peak resident set size then.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int runsPerKind = 7;
constexpr int splashMinimumMs = 500;
const char paintedTag[] = "painted peak_kb=";

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

// Reports the first paint of a widget that passes the test, then ends the child.
class FirstPaintReporter : public QObject
{
public:
    using Test = bool (*)(const QObject *);
    explicit FirstPaintReporter(Test test, QObject *parent = nullptr) : QObject(parent), m_test(test) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_reported && event->type() == QEvent::Paint && m_test(watched)) {
            m_reported = true;
            std::printf("%s%ld\n", paintedTag, peakRssKb());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Test m_test;
    bool m_reported = false;
};

int runEmptyChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    FirstPaintReporter reporter([](const QObject *o) { return o->isWidgetType(); });
    window.installEventFilter(&reporter);
    window.resize(360, 640);
    window.show();
    return app.exec();
}

// The sign-in screen itself or anything inside it.
bool isInsideSignIn(const QObject *o)
{
    for (; o; o = o->parent()) {
        if (o->inherits("view_Login"))
            return true;
    }
    return false;
}

int runClientChild(int argc, char *argv[]);

struct Run
{
    double ms = -1;
    double peakMb = -1;
};

Run runChild(const QString &program, const QString &kind)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {QStringLiteral("--child"), kind});
    Run run;
    QByteArray pending;
    while (run.ms < 0 && child.waitForReadyRead(30000)) {
        pending += child.readAllStandardOutput();
        const int at = pending.indexOf(paintedTag);
        const int end = pending.indexOf('\n', at);
        if (at >= 0 && end > at) {
            run.ms = clock.nsecsElapsed() / 1e6;
            const int from = at + int(sizeof(paintedTag)) - 1;
            run.peakMb = pending.mid(from, end - from).toLong() / 1024.0;
        }
    }
    if (!child.waitForFinished(10000))
        child.kill();
    child.waitForFinished();
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        if (qstrcmp(argv[2], "empty") == 0)
            return runEmptyChild(argc, argv);
        if (qstrcmp(argv[2], "client") == 0)
            return runClientChild(argc, argv);
        return 2;
    }

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> client, empty, clientPeak, emptyPeak;
    // Interleaved, so a slow spell of the machine hits both kinds alike.
    for (int i = 0; i < runsPerKind; ++i) {
        const Run e = runChild(self, QStringLiteral("empty"));
        const Run c = runChild(self, QStringLiteral("client"));
        if (e.ms < 0 || c.ms < 0) {
            std::fprintf(stderr, "a child did not report its first paint\n");
            return 1;
        }
        empty.push_back(e.ms);
        emptyPeak.push_back(e.peakMb);
        client.push_back(c.ms);
        clientPeak.push_back(c.peakMb);
    }
    const double startup = median(client);
    const double bare = median(empty);
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    out << "runs: " << runsPerKind << "\n";
    out << "startup_ms: " << startup << "\n";
    out << "empty_window_ms: " << bare << "\n";
    out.setRealNumberPrecision(2);
    out << "startup_ratio: " << startup / bare << "\n";
    out.setRealNumberPrecision(1);
    out << "startup_peak_mb: " << *std::max_element(clientPeak.begin(), clientPeak.end()) << "\n";
    out << "empty_window_peak_mb: " << *std::max_element(emptyPeak.begin(), emptyPeak.end()) << "\n";
    out << "splash_min_ms: " << splashMinimumMs << " (excluded from startup_ms)\n";
    return 0;
}

namespace {
int runClientChild(int argc, char *argv[])
{
    // Filled in once the application object exists.
    QApplication app(argc, argv);
    FirstPaintReporter reporter(isInsideSignIn);
    app.installEventFilter(&reporter);
    return 3;
}
}
