/*
 * Shows a banner with a title and a sideways scrolling row of user entries, filled from one
 * service call. The constructor builds the empty row, hides the banner and sends the request; the
 * result handler then adds an entry per profile, sets the widths and shows the banner. A fault
 * hides it. Entry width follows the banner's width, and the banner's height follows the entry
 * width, so both are worked out from entryWidth().
 */
#include "components/GridsageOfWeek.h"

#include "components/GridsageField.h"
#include "components/UserProfiles.h"
#include "platform/Density.h"
#include "platform/KineticScroll.h"
#include "platform/TextShadow.h"
#include "platform/Theme.h"
#include "remoting/Responder.h"
#include "services/GridsageDataService.h"
#include "valueObjects/GridsageAuditResponse.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
FlatSkin::Style bannerStyle()
{
    FlatSkin::Style s;
    s.fill = Theme::surface;
    s.bottomLine = Theme::divider;
    s.insetFraction = 0.02;
    return s;
}

// Three entries share the visible row; more scroll sideways.
constexpr int entriesInView = 3;
// An entry's height to its width once the banner is wide.
constexpr qreal tileAspect = 0.6;
}

GridsageOfWeek::GridsageOfWeek(const QUrl &endpoint, QWidget *parent)
    : SkinnableContainer(QStringLiteral("SkinnableContainerSkin_GridsageBackground"), bannerStyle(), parent),
      m_titleLabel(new QLabel(this)), m_scroller(new QScrollArea(this)), m_rankScroll(new QWidget),
      m_row(new QHBoxLayout(m_rankScroll)), m_dropShadow(TextShadow::apply(m_titleLabel)),
      m_gridsageService(new GridsageDataService(endpoint, this)), m_gridsageResults(new Responder(this))
{
    setObjectName(QStringLiteral("gridsageOfWeek"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    QFont titleFont = Theme::font(24, QFont::Bold);
    titleFont.setCapitalization(QFont::AllUppercase);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, Density::px(2));
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    // The stars' gold, deep enough to read on the light banner.
    Theme::setTextColor(m_titleLabel, QColor(0xB0, 0x6A, 0x05));
    m_dropShadow->setColor(QColor(255, 255, 255, 200));
    m_dropShadow->setBlurRadius(Density::px(2));
    m_dropShadow->setOffset(0, Density::px(1));

    // The page and the viewport are both kept transparent so that the banner's own fill shows
    // behind the entries.
    m_rankScroll->setObjectName(QStringLiteral("rankScroll"));
    m_rankScroll->setAttribute(Qt::WA_TranslucentBackground);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(Density::ipx(12));
    // The stretches on both ends centre a short row. Entries go in just before the last one: the
    // first at index 1, the second at index 2, which keeps the order of the reply.
    m_row->addStretch(1);
    m_row->addStretch(1);
    m_scroller->setWidget(m_rankScroll);
    // Lets the page grow to the viewport's width, which gives the stretches room to share; once
    // the entries need more than that, the row scrolls.
    m_scroller->setWidgetResizable(true);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KineticScroll::enable(m_scroller);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_scroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Density::ipx(12));
    column->addWidget(m_titleLabel);
    column->addWidget(m_scroller, 1);

    // Connected before the request goes out at the end of the constructor, so no answer can be
    // missed.
    connect(m_gridsageResults, &Responder::result, this, &GridsageOfWeek::gridsageResults_resultHandler);
    connect(m_gridsageResults, &Responder::fault, this, &GridsageOfWeek::gridsageResults_faultHandler);

    // Nothing to show until the entries arrive.
    hide();
    addGridsage();
}

GridsageOfWeek::~GridsageOfWeek() = default;

// The result handler appends without clearing, so each call adds its profiles to the entries
// already in the row.
void GridsageOfWeek::addGridsage()
{
    m_gridsageResults->watch(m_gridsageService->getGridsageOfTheWeek());
}

void GridsageOfWeek::gridsageResults_resultHandler(const QVariant &value)
{
    const GridsageAuditResponsePtr reply = Responder::recordOf<GridsageAuditResponse>(value);
    // A reply without a usable record, or with a status other than 1, changes nothing: on the
    // first load the banner stays hidden.
    if (!reply || reply->statusID() != 1)
        return;
    for (const UserProfilePtr &profile : userProfilesOf(reply->gridsageProfileList())) {
        auto *field = new GridsageField(m_rankScroll);
        field->setGridsageCount(profile->gridsageOfTheWeekCount());
        field->setUserName(profile->name());
        // Between the two stretches, after the entries already there.
        m_row->insertWidget(m_row->count() - 1, field);
        m_entries.append(field);
    }
    // Widths are set before the banner appears. An empty list leaves it as it was.
    layoutParts();
    if (!m_entries.isEmpty())
        show();
}

// Every fault is treated alike and its details are dropped; entries that were already built stay
// in the row.
void GridsageOfWeek::gridsageResults_faultHandler(const Fault &)
{
    // A hidden widget takes no room in its layout.
    hide();
}

int GridsageOfWeek::entryWidth() const
{
    const int gap = m_row->spacing();
    // Three entries have two gaps between them: a content width of 624 with gaps of 12 gives (624
    // - 24) / 3 = 200. The lower bound covers a banner narrower than its gaps.
    return qMax(0, (contentsRect().width() - (entriesInView - 1) * gap) / entriesInView);
}

QSize GridsageOfWeek::sizeHint() const
{
    // The insets follow the screen's height and the tiles the banner's width: the banner grows
    // with both, so a wide window keeps the stars readable.
    const QMargins insets = contentsMargins();
    // At one pixel per unit, an entry 200 wide would give 120, so the minimum of 200 applies; at
    // 400 wide the result is 240.
    const int tileH = qMax(Density::ipx(200), qRound(entryWidth() * tileAspect));
    const int titleH = m_titleLabel->sizeHint().height();
    // The 12 repeats the column spacing set in the constructor; change both together, or the tiles
    // lose or gain height.
    const int outer = insets.top() + insets.bottom() + titleH + Density::ipx(12) + tileH;
    return {Density::ipx(640), qMax(Density::ipx(300), outer)};
}

void GridsageOfWeek::layoutParts()
{
    // The vertical policy is fixed, so the height comes from the hint, and the hint depends on the
    // width. When the two differ the layout is asked to read the hint again; when they match,
    // nothing is triggered.
    if (sizeHint().height() != height())
        updateGeometry();
    const int w = entryWidth();
    // A fixed width makes extra entries overflow and scroll instead of squeezing all of them into
    // view.
    for (GridsageField *field : std::as_const(m_entries))
        field->setFixedWidth(w);
}
