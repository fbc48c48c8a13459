// Paging through the ranking screen: 10,000 and 100,000 users on the list, a page scrolled
// into view and painted at a time. Prints "name: value" lines: the time to put the users on
// the list and the median time of one page.
#include "Gridsage.h"
#include "platform/RecycledList.h"
#include "platform/ViewNavigator.h"
#include "valueObjects/UserProfile.h"
#include "views/BaseView.h"
#include "views/view_UserRank.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The screen under the ranking, as the home screen would be.
class Below : public BaseView
{
public:
    explicit Below(Gridsage &app, QWidget *parent = nullptr) : BaseView(app, parent) {}
};

void measure(const char *name, int count)
{
    // A port that nobody listens on: the screen's own request fails, the list is filled here.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    QTemporaryDir storage;
    Gridsage::Options options;
    options.storageFolder = storage.path();
    options.firstView = QStringLiteral("view_Below");
    options.persistNavigatorState = false;
    options.showSplash = false;
    options.splashMinimumMs = 0;
    options.secureStoreService = QStringLiteral("GridsageBench");
    options.endpoint = QUrl(QStringLiteral("http://127.0.0.1:%1/blazeds/messagebroker/amf").arg(closedPort));
    Gridsage app(options);
    app.registerView<Below>(QStringLiteral("view_Below"));
    app.mainWindow()->resize(360, 640);
    app.mainWindow()->show();
    app.start();
    app.navigator()->pushView(QStringLiteral("view_UserRank"));
    app.navigator()->validateNow();
    auto *screen = qobject_cast<view_UserRank *>(app.navigator()->activeView());
    if (!screen) {
        std::fprintf(stderr, "no ranking screen\n");
        return;
    }
    QCoreApplication::processEvents();

    QList<UserProfilePtr> users;
    users.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto user = std::make_shared<UserProfile>();
        user->setId(i + 1);
        user->setName(QStringLiteral("Coach %1").arg(i + 1, 6, 10, QLatin1Char('0')));
        user->setRank(i + 1);
        user->setPoints(count - i);
        user->setGridsageOfTheWeekCount(i % 4);
        users.append(user);
    }
    QElapsedTimer timer;
    timer.start();
    screen->userRankList = users;
    screen->displayUserRank();
    QCoreApplication::processEvents();
    const double displayMs = timer.nsecsElapsed() / 1e6;

    RecycledList *list = screen->rankScroll;
    const int perPage = std::max(1, list->viewport()->height() / std::max(1, list->rowRect(0).height()));
    std::vector<double> pages;
    for (int page = 0; page < 200; ++page) {
        const int top = (page * 7919 * perPage) % std::max(1, count - perPage);
        timer.restart();
        list->scrollTo(list->model()->index(top, 0), QAbstractItemView::PositionAtTop);
        list->viewport()->repaint();
        pages.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(pages.begin(), pages.end());
    std::printf("%s_rows: %d\n", name, screen->rowCount());
    std::printf("%s_display_ms: %.2f\n", name, displayMs);
    std::printf("%s_page_ms: %.2f\n", name, pages[pages.size() / 2]);
    std::printf("%s_page_worst_ms: %.2f\n", name, pages.back());
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    measure("ranking10k", 10000);
    measure("ranking100k", 100000);
    return 0;
}
