/*
 * Shows a price table of the OpenAI models in which a click on a row chooses that model. The
 * constructor lays out the cells and records them in m_rows, and two update methods then fill in
 * the amounts and the colours. Clicks reach the view through an event filter on the cells, which
 * finds the row by a property and passes its model to setSelectedModel(). Changes of locale or
 * palette run the matching update again.
 */
#include "ai/views/openaimodelpricingview.h"

#include "app/secondarytext.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString dollarSymbol(const QLocale &locale)
{
    // Locales whose own currency is the dollar write "$"; the others need to be told which dollar.
    return locale.currencySymbol(QLocale::CurrencyIsoCode) == QLatin1String("USD") ? QStringLiteral("$")
                                                                                   : QStringLiteral("US$");
}

QFont captionFont(QWidget *widget, QFont::Weight weight = QFont::Normal)
{
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setWeight(weight);
    return font;
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

OpenAIModelPricingView::OpenAIModelPricingView(OpenAIModel selectedModel, QWidget *parent)
    : QWidget(parent)
    , m_selectedModel(selectedModel)
{
    setFixedWidth(460);
    auto *stack = new QVBoxLayout(this);
    stack->setSpacing(10);

    auto *gridHolder = new QFrame(this);
    gridHolder->setObjectName("pricingGrid");
    gridHolder->setStyleSheet("#pricingGrid { border-radius: 6px; }");
    auto *grid = new QGridLayout(gridHolder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    // QT_TR_NOOP marks the texts for the translation tools, which could not find them in
    // tr(headers[column]); the translation itself happens in that call.
    const char *headers[]
        = {QT_TR_NOOP("Model"), QT_TR_NOOP("Input"), QT_TR_NOOP("Output"), QT_TR_NOOP("≈ 1,000 images")};
    for (int column = 0; column < 4; ++column) {
        auto *label = new QLabel(tr(headers[column]), gridHolder);
        label->setFont(captionFont(this, QFont::Medium));
        label->setContentsMargins(10, 6, 10, 6);
        label->setAlignment((column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        // Dimmed, and dimmed anew when the palette changes between light and dark.
        SecondaryText::apply(label, palette());
        grid->addWidget(label, 0, column);
    }
    auto *divider = new QFrame(gridHolder);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid->addWidget(divider, 1, 0, 1, 4);

    const QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QList<OpenAIModel> models = AIRenaming::allOpenAIModels();
    for (int position = 0; position < models.size(); ++position) {
        Row row {};
        row.model = models[position];

        auto *modelCell = new QWidget(gridHolder);
        auto *modelLayout = new QHBoxLayout(modelCell);
        modelLayout->setContentsMargins(10, 5, 10, 5);
        modelLayout->setSpacing(6);
        modelLayout->addWidget(new QLabel(AIRenaming::displayName(row.model), modelCell));
        row.check = new QLabel(QStringLiteral("✓"), modelCell);
        row.check->setFont(captionFont(this, QFont::DemiBold));
        modelLayout->addWidget(row.check);
        modelLayout->addStretch();
        row.cells[0] = modelCell;

        for (int i = 0; i < 3; ++i) {
            auto *amount = new QLabel(gridHolder);
            amount->setFont(digits);
            amount->setContentsMargins(10, 5, 10, 5);
            amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row.amounts[i] = amount;
            row.cells[i + 1] = amount;
        }
        for (int column = 0; column < 4; ++column) {
            // A label does not paint its Window colour by itself; without this the backgrounds
            // from updateSelection() would not show.
            row.cells[column]->setAutoFillBackground(true);
            row.cells[column]->setCursor(Qt::PointingHandCursor);
            // The index into m_rows travels with each cell, so eventFilter() can tell the row from
            // the cell alone. It has to match the order in which rows are appended below.
            row.cells[column]->setProperty("pricingRow", position);
            row.cells[column]->installEventFilter(this);
            // Grid row 0 holds the headers and row 1 the divider, so the model at position 0 lands
            // in row 2.
            grid->addWidget(row.cells[column], position + 2, column);
        }
        m_rows.append(row);
    }
    stack->addWidget(gridHolder);

    auto *footnote = new QLabel(tr("Input and output are OpenAI's standard rates per 1M tokens. Image estimates "
                                   "assume a 512px image, the naming prompt, and a short reply, so actual cost "
                                   "varies."),
                                this);
    footnote->setWordWrap(true);
    footnote->setFont(captionFont(this));
    SecondaryText::apply(footnote, palette());
    stack->addWidget(footnote);

    auto *link
        = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(pricingPageAddress(), tr("OpenAI pricing")), this);
    link->setObjectName("pricingLink");
    link->setFont(captionFont(this));
    link->setOpenExternalLinks(true);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    stack->addWidget(link);

    // Both updates walk m_rows, so they come after the rows are complete.
    updateAmounts();
    updateSelection();
}

QString OpenAIModelPricingView::pricingPageAddress()
{
    return QStringLiteral("https://developers.openai.com/api/docs/pricing");
}

QString OpenAIModelPricingView::formatPrice(double dollars, const QLocale &locale)
{
    return locale.toCurrencyString(dollars, dollarSymbol(locale), 2);
}

// With 0.125 dollars the rounded thousandths are 125, whose last digit 5 asks for three digits;
// 0.12 gives 120 and two digits. Rounding comes before the test, so 1.9996 counts as 2000 and is
// written with two digits, not as 2.000.
QString OpenAIModelPricingView::formatEstimate(double dollars, const QLocale &locale)
{
    // At least two and at most three fraction digits: a third only when it is not zero.
    const bool thirdDigit = qint64(std::llround(dollars * 1000.0)) % 10 != 0;
    return locale.toCurrencyString(dollars, dollarSymbol(locale), thirdDigit ? 3 : 2);
}

// The colours are updated before the signal goes out, so a listener finds the view already showing
// the new model. Setting the current model again emits nothing.
void OpenAIModelPricingView::setSelectedModel(OpenAIModel model)
{
    if (model == m_selectedModel)
        return;
    m_selectedModel = model;
    updateSelection();
    emit selectedModelChanged(model);
}

void OpenAIModelPricingView::updateAmounts()
{
    const QLocale current = locale();
    for (Row &row : m_rows) {
        row.amounts[0]->setText(formatPrice(AIRenaming::inputPricePerMillionTokens(row.model), current));
        row.amounts[1]->setText(formatPrice(AIRenaming::outputPricePerMillionTokens(row.model), current));
        row.amounts[2]->setText(formatEstimate(AIRenaming::estimatedCostPer1000Images(row.model), current));
    }
}

// The chosen row's tint wins over the striping: with position 2 chosen, position 0 gets the faint
// stripe, 1 stays transparent and 2 takes the highlight colour at 18 percent.
void OpenAIModelPricingView::updateSelection()
{
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor primary = palette().color(QPalette::WindowText);
    for (int position = 0; position < m_rows.size(); ++position) {
        Row &row = m_rows[position];
        const bool chosen = row.model == m_selectedModel;
        QColor background = Qt::transparent;
        if (chosen)
            background = withAlpha(accent, 0.18);
        else if (position % 2 == 0)
            background = withAlpha(primary, 0.04);
        for (QWidget *cell : row.cells) {
            // Starting from the cell's own palette keeps its other colours, such as the text's;
            // only the background is replaced.
            QPalette p = cell->palette();
            p.setColor(QPalette::Window, background);
            cell->setPalette(p);
        }
        // Hidden marks keep their room, so the column does not change width.
        QPalette checkPalette = row.check->palette();
        checkPalette.setColor(QPalette::WindowText, chosen ? accent : QColor(Qt::transparent));
        row.check->setPalette(checkPalette);
    }
}

// The tints are copied into the cells' palettes and would keep the old theme's colours, so a
// palette change has to work them out again. updateSelection() sets palettes on the cells and not
// on this view, so it does not call itself through this event.
void OpenAIModelPricingView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        updateAmounts();
    else if (event->type() == QEvent::PaletteChange)
        updateSelection();
    QWidget::changeEvent(event);
}

bool OpenAIModelPricingView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QVariant position = watched->property("pricingRow");
        // The name and tick labels have no filter of their own: they ignore the click, and Qt
        // passes it up to the model cell, which carries the property. A release of another button
        // chooses nothing.
        if (mouse->button() == Qt::LeftButton && position.isValid())
            setSelectedModel(m_rows.value(position.toInt()).model);
    }
    // The click is not swallowed; the cell still gets the event after the choice is made.
    return QWidget::eventFilter(watched, event);
}
