/*
 * Lays out the ranking screen and fills it from one server reply. The constructor builds the
 * widgets, wires the two responder handlers and sends the request; an accepted reply goes into
 * userRankList, and displayUserRank turns it into rows of the recycled list. A refused reply or a
 * connection fault skips that and ends in an alert. On each of these paths showListOrEmptyLine
 * decides, from the row count alone, whether the list or the empty line is seen.
 */
#include "views/view_UserRank.h"

#include "ApplicationData.h"
#include "components/BackButtonRow.h"
#include "Gridsage.h"
#include "components/RankField.h"
#include "components/ItemRenderer_RankField.h"
#include "components/UserProfiles.h"
#include "components/UsernameTopBar.h"
#include "platform/Density.h"
#include "platform/RecycledList.h"
#include "platform/Theme.h"
#include "remoting/Responder.h"
#include "services/UserService.h"
#include "valueObjects/UserResponse.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

view_UserRank::view_UserRank(Gridsage &app, QWidget *parent)
    : BaseView(app, parent), userService(new UserService(app.endpoint(), this)),
      getAllUserRankingResult(new Responder(this))
{
    setObjectName(QStringLiteral("view_UserRank"));
    QWidget *content = contentArea();

    usernameTopBar = new UsernameTopBar(content);
    usernameTopBar->setObjectName(QStringLiteral("usernameTopBar"));
    usernameTopBar->setLabelField(resourceString(QStringLiteral("text_TokensCaption")));
    // Both the application data and its profile may be null; the bar then gets its caption but no
    // name or token figure.
    if (const ApplicationData *data = appData()) {
        if (const UserProfilePtr me = data->userProfile()) {
            usernameTopBar->setUserName(me->name());
            usernameTopBar->setInputValue(me->tokens());
        }
    }

    titleLabel = new QLabel(resourceString(QStringLiteral("text_RankingTitle")), content);
    titleLabel->setFont(Theme::font(40, QFont::Bold));
    Theme::setTextColor(titleLabel, Theme::navy);
    // Names the figures of the rows' right-hand column.
    auto *pointsCaption = new QLabel(resourceString(QStringLiteral("text_RankingPoints")), content);
    QFont captionFont = Theme::font(22, QFont::Bold);
    captionFont.setCapitalization(QFont::AllUppercase);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, Density::px(2));
    pointsCaption->setFont(captionFont);
    Theme::setTextColor(pointsCaption, Theme::textSecondary);
    pointsCaption->setAlignment(Qt::AlignRight | Qt::AlignBottom);

    rankScroll = new RecycledList([] { return std::make_unique<ItemRenderer_RankField>(); }, content);
    rankScroll->setObjectName(QStringLiteral("rankScroll"));
    // Every row has the same fixed height: measure one, not thousands.
    rankScroll->setUniformItemSizes(true);

    emptyLabel = new QLabel(resourceString(QStringLiteral("text_RankingEmpty")), content);
    emptyLabel->setObjectName(QStringLiteral("emptyLabel"));
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->setWordWrap(true);
    emptyLabel->setMargin(Density::ipx(40));
    emptyLabel->setFont(Theme::font(28));
    Theme::setTextColor(emptyLabel, Theme::textSecondary);
    // Hidden until the request is answered, so the screen does not claim an empty ranking while it
    // still waits.
    emptyLabel->hide();

    backButton = (new BackButtonRow(*this, resourceString(QStringLiteral("text_Back")), content))->button();

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(usernameTopBar);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(titleLabel, 1);
    titleRow->addWidget(pointsCaption, 0, Qt::AlignBottom);
    column->addLayout(titleRow);
    // The rows keep the same side margins as the title.
    auto *listRow = new QHBoxLayout;
    // List and empty line share this row; a hidden widget takes no room in a layout, so the
    // visible one fills it.
    listRow->addWidget(rankScroll, 1);
    listRow->addWidget(emptyLabel, 1);
    column->addLayout(listRow, 1);
    column->addWidget(backButton->parentWidget());
    auto applyNumbers = [this, titleRow, listRow] {
        const int h = qRound(HPADDING());
        const int v = qRound(VSPACING());
        // The caption's right margin adds the padding of a RankField, so that it lines up with the
        // figures inside the rows. With h = 20 and v = 8 the title row gets 20 left, 16 above, 20
        // plus that padding right and 8 below.
        titleRow->setContentsMargins(h, 2 * v, h + Density::ipx(RankField::padding), v);
        listRow->setContentsMargins(h, 0, h, 0);
    };
    applyNumbers();
    connect(this, &BaseView::layoutNumbersChanged, this, applyNumbers);

    connect(getAllUserRankingResult, &Responder::result, this, &view_UserRank::getAllUserRankingResult_resultHandler);
    connect(getAllUserRankingResult, &Responder::fault, this, &view_UserRank::getAllUserRankingResult_faultHandler);

    // The one request of this screen.
    showBusy();
    const ApplicationData *data = appData();
    const UserProfilePtr me = data ? data->userProfile() : UserProfilePtr();
    // Without a profile the request carries user id 0.
    getAllUserRankingResult->watch(userService->getAllUserRanking(me ? me->id() : 0));
}

view_UserRank::~view_UserRank() = default;

void view_UserRank::displayUserRank()
{
    // Starts from the rows already shown: 3 rows and 2 users make 5, and a second call with the
    // same userRankList would list those users twice.
    QVariantList rows = rankScroll->items();
    rows.reserve(rows.size() + userRankList.size());
    for (const UserProfilePtr &user : std::as_const(userRankList))
        rows.append(QVariant::fromValue<RecordPtr>(user));
    rankScroll->setItems(rows);
    showListOrEmptyLine();
}

void view_UserRank::showListOrEmptyLine()
{
    const bool empty = rankScroll->count() == 0;
    rankScroll->setVisible(!empty);
    emptyLabel->setVisible(empty);
}

int view_UserRank::rowCount() const
{
    return rankScroll->count();
}

RankField *view_UserRank::rankFieldFor(int index) const
{
    if (index < 0 || index >= rankScroll->count())
        return nullptr;
    // The cast relies on the factory given to rankScroll in the constructor. The renderer is
    // shared, so the returned field shows this row only until the renderer is given another.
    auto *renderer = static_cast<ItemRenderer_RankField *>(rankScroll->renderer());
    renderer->setData(rankScroll->itemAt(index));
    return renderer->rankField();
}

void view_UserRank::getAllUserRankingResult_resultHandler(const QVariant &value)
{
    const UserResponsePtr reply = Responder::recordOf<UserResponse>(value);
    // Only status 1 counts as success; a null reply or another status falls through to the alert,
    // with the server's message if there is one.
    if (reply && reply->statusID() == 1) {
        hideBusy();
        userRankList = userProfilesOf(reply->userProfileList());
        displayUserRank();
        return;
    }
    showListOrEmptyLine();
    showAlert(this, resourceString(QStringLiteral("text_ServerErrorResponse")),
              reply ? reply->statusMessage() : QString());
}

void view_UserRank::getAllUserRankingResult_faultHandler(const Fault &)
{
    showListOrEmptyLine();
    showConnectionAlert();
}
