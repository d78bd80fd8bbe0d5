/*
 * Draws a guide as one clickable card and opens the guide's address on a click. The constructor
 * copies the guide and builds one of two layouts from the same helpers: a hero card with an arrow
 * and a "Read guide" line, or a compact card with the title beside the tile. Tile and labels let
 * mouse events through, so the card as a whole receives clicks. The enter and leave events record
 * the hover state and request a repaint, and paintEvent reads that state to choose the strength of
 * fill and border.
 */
#include "tools/views/guidecard.h"

#include "app/themeicon.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The tile: a rounded square in the guide's tint with its symbol in white.
class GuideTile : public QWidget
{
public:
    // The symbol is rendered to a pixmap once here, so painting only has to copy it.
    GuideTile(const OnboardingGuide &guide, int side, int symbolSize, QWidget *parent)
        : QWidget(parent)
        , m_tint(guide.tint)
        , m_symbol(ThemeIcon::tinted(guide.symbol, Qt::white, symbolSize).pixmap(symbolSize, symbolSize))
    {
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, m_tint.lighter(125));
        gradient.setColorAt(1, m_tint);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        // The corner radius scales with the tile: 44 × 0.28 = 12.32 for the hero card, 24 × 0.28 =
        // 6.72 for a compact one.
        const qreal radius = width() * 0.28;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        // Centring needs the logical size: on a 2x screen a 44 pixel wide pixmap counts as 22,
        // giving an offset of (44 - 22) / 2 = 11 in the hero tile.
        const QSizeF symbol = m_symbol.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - symbol.width()) / 2, (height() - symbol.height()) / 2), m_symbol);
    }

private:
    QColor m_tint;
    QPixmap m_symbol;
};

// Korean Hangul counts here too, besides the Chinese and Japanese scripts.
bool breaksBetweenLetters(QChar c)
{
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
        return true;
    default:
        return false;
    }
}

// Chinese and Japanese lines may break between any two characters, which can
// leave the last one alone on a line of its own; a word joiner keeps the last
// two together, as typesetters do.
QString withoutLoneLastCharacter(const QString &text)
{
    // Closing punctuation and spaces are skipped to find the last real character. Four Han
    // characters and a full stop have size 5, so last goes from 4 to 3 and the joiner lands
    // between the third and fourth character. Empty text starts at -1 and skips the loop.
    qsizetype last = text.size() - 1;
    while (last > 0 && (text.at(last).isPunct() || text.at(last).isSpace()))
        --last;
    // The test for last < 1 comes first because it protects the access to last - 1; it also
    // returns empty and one-character texts unchanged.
    if (last < 1 || !breaksBetweenLetters(text.at(last)) || !breaksBetweenLetters(text.at(last - 1)))
        return text;
    QString joined = text;
    // The joiner has no width but stays in the label's text, so that text can differ from the
    // guide's own string.
    joined.insert(last, QChar(0x2060));
    return joined;
}

// Every text wraps: the card grows with the language's words rather than cut them.
QLabel *cardLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(withoutLoneLastCharacter(text), parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

GuideCard::GuideCard(const OnboardingGuide &guide, bool isHero, QWidget *parent)
    : QAbstractButton(parent)
    , m_guide(guide)
    , m_isHero(isHero)
{
    // The button has no text of its own, only child labels, so assistive tools need the name set
    // here; it is the plain title without a joiner.
    setAccessibleName(guide.title);
    setAccessibleDescription(tr("Opens the guide in your browser"));
    setToolTip(tr("Opens the guide in your browser"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The signal also fires when the focused card is activated by keyboard. The address comes from
    // the card's own copy of the guide, so the caller's list need not live on.
    connect(this, &QAbstractButton::clicked, this, [this] { QDesktopServices::openUrl(m_guide.url); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    QFont captionFont = font();
    captionFont.setPointSizeF(captionFont.pointSizeF() * 0.85);
    QFont titleFont = font();
    titleFont.setWeight(QFont::DemiBold);
    // The hero card leaves the caption at the normal font size; the compact branch below sets the
    // smaller font.
    auto *caption = cardLabel(guide.caption, this);
    caption->setForegroundRole(QPalette::PlaceholderText);
    if (isHero) {
        column->setSpacing(8);
        auto *top = new QHBoxLayout;
        top->addWidget(new GuideTile(guide, 44, 22, this), 0, Qt::AlignTop);
        top->addStretch(1);
        // Created for the hero card alone. Compact cards keep a null m_arrow, which is why the
        // hover handlers test it.
        m_arrow = new QLabel(QStringLiteral("↗"), this);
        m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont arrowFont = captionFont;
        arrowFont.setBold(true);
        m_arrow->setFont(arrowFont);
        m_arrow->setForegroundRole(QPalette::PlaceholderText);
        top->addWidget(m_arrow, 0, Qt::AlignTop);
        column->addLayout(top);
        // Takes up the spare height, so the tile stays at the top and the texts sit at the bottom.
        column->addStretch(1);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
        auto *title = cardLabel(guide.title, this);
        title->setFont(titleFont);
        column->addWidget(title);
        column->addWidget(caption);
        auto *read = cardLabel(tr("Read guide"), this);
        QFont readFont = captionFont;
        readFont.setWeight(QFont::DemiBold);
        read->setFont(readFont);
        QPalette tinted = read->palette();
        tinted.setColor(QPalette::WindowText, guide.tint);
        read->setPalette(tinted);
        // Inside a button a label draws with the button's text colour unless told otherwise.
        read->setForegroundRole(QPalette::WindowText);
        read->setContentsMargins(0, 2, 0, 0);
        column->addWidget(read);
    } else {
        column->setSpacing(6);
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        top->addWidget(new GuideTile(guide, 24, 12, this), 0, Qt::AlignTop);
        auto *title = cardLabel(guide.title, this);
        title->setFont(titleFont);
        // The stretch gives the title all the width beside the tile, so it wraps as late as
        // possible.
        top->addWidget(title, 1);
        column->addLayout(top);
        caption->setFont(captionFont);
        column->addWidget(caption);
        column->addStretch(1);
    }
}

void GuideCard::enterEvent(QEnterEvent *event)
{
    m_isHover = true;
    // The tint goes into the palette's WindowText and the role is switched to it. Leaving only
    // switches the role back, since the placeholder colour was never altered.
    if (m_arrow) {
        QPalette tinted = m_arrow->palette();
        tinted.setColor(QPalette::WindowText, m_guide.tint);
        m_arrow->setPalette(tinted);
        m_arrow->setForegroundRole(QPalette::WindowText);
    }
    update();
    QAbstractButton::enterEvent(event);
}

void GuideCard::leaveEvent(QEvent *event)
{
    m_isHover = false;
    if (m_arrow)
        m_arrow->setForegroundRole(QPalette::PlaceholderText);
    update();
    QAbstractButton::leaveEvent(event);
}

void GuideCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset puts the 1 pixel border on whole pixels: at a width of 180 the outline
    // runs from 0.5 to 179.5 and its stroke covers 0 to 180.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = palette().color(QPalette::WindowText);
    // Comes to 0.05, a faint neutral base in the text colour, so it suits light and dark themes;
    // the tint is laid over it.
    fill.setAlphaF(0.05 * 0.6 + 0.02);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, 16, 16);
    QColor tint = m_guide.tint;
    tint.setAlphaF(m_isHover ? 0.14 : 0.04);
    painter.setBrush(tint);
    painter.drawRoundedRect(shape, 16, 16);
    QColor border = m_isHover ? m_guide.tint : palette().color(QPalette::WindowText);
    border.setAlphaF(m_isHover ? 0.4 : 0.08);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(shape, 16, 16);
    // The ring is inset by one more pixel and its radius is one smaller, 15 instead of 16, so its
    // corners stay parallel to the card's.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), 15, 15);
    }
}
