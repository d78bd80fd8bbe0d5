/*
 * Builds a scrolling settings page as a column of group boxes. addSection() starts a box and
 * remembers it with its layout, and the add methods put their rows into that latest box, so the
 * order of calls is the order on the page. A row added before any section starts one without a
 * title. Call finish() after the last section, as it adds the stretch that takes up the spare
 * height.
 */
#include "settings/settingsform.h"

#include "app/secondarytext.h"
#include "app/themeicon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

SettingsForm::SettingsForm(QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget(this))
    , m_column(new QVBoxLayout(m_content))
{
    // Makes the content follow the width of the view. With the horizontal bar off, anything wider
    // would be cut, which is why captions and row labels wrap.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->setContentsMargins(16, 12, 16, 16);
    m_column->setSpacing(14);
    setWidget(m_content);
}

QGroupBox *SettingsForm::addSection(const QString &title)
{
    // Replaces the remembered group, so earlier sections get no more rows from the add methods.
    m_group = new QGroupBox(title, m_content);
    m_section = new QVBoxLayout(m_group);
    m_section->setSpacing(10);
    m_column->addWidget(m_group);
    return m_group;
}

void SettingsForm::addRow(QWidget *row)
{
    if (!m_section)
        addSection();
    m_section->addWidget(row);
}

void SettingsForm::addRow(QLayout *row)
{
    if (!m_section)
        addSection();
    m_section->addLayout(row);
}

QCheckBox *SettingsForm::addToggle(const QString &text, const QString &caption)
{
    if (!m_section)
        addSection();
    auto *box = new QCheckBox(text, m_group);
    box->setAccessibleName(text);
    if (caption.isEmpty()) {
        m_section->addWidget(box);
        return box;
    }
    auto *stack = new QVBoxLayout;
    stack->setSpacing(2);
    stack->addWidget(box);
    // The caption is indented by the height of the box plus 2, used as a measure for the indicator
    // and its gap: a box 20 high gives an indent of 22.
    QLabel *note = makeCaption(caption, m_group);
    // Under the box's text, not under its indicator.
    note->setIndent(box->sizeHint().height() + 2);
    stack->addWidget(note);
    m_section->addLayout(stack);
    return box;
}

QComboBox *SettingsForm::addPicker(const QString &label, const QString &caption)
{
    if (!m_section)
        addSection();
    auto *combo = new QComboBox(m_group);
    combo->setAccessibleName(label);
    auto *title = new QLabel(label, m_group);
    // Lets a shortcut key in the label move the focus to the list.
    title->setBuddy(combo);
    auto *stack = new QVBoxLayout;
    stack->setSpacing(2);
    // labelledRow() returns a layout without a parent; adding it to the stack gives it an owner.
    stack->addLayout(labelledRow(title, {combo}));
    if (!caption.isEmpty())
        stack->addWidget(makeCaption(caption, m_group));
    m_section->addLayout(stack);
    return combo;
}

QLabel *SettingsForm::addCaption(const QString &text)
{
    if (!m_section)
        addSection();
    QLabel *label = makeCaption(text, m_group);
    m_section->addWidget(label);
    return label;
}

QLabel *SettingsForm::makeCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    // changeEvent() finds the captions by this property, so a label styled by hand without it
    // would keep its old colour.
    label->setProperty("settingsCaption", true);
    QFont font = label->font();
    // A 10 point font becomes 8.8 points.
    font.setPointSizeF(font.pointSizeF() * 0.88);
    label->setFont(font);
    SecondaryText::apply(label);
    return label;
}

QHBoxLayout *SettingsForm::labelledRow(QLabel *label, const QList<QWidget *> &trailing)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // A long label (some languages say more) wraps rather than push the controls out of the window.
    label->setWordWrap(true);
    // The stretch of 1 gives the label the spare width and so pushes the other widgets to the
    // right edge.
    row->addWidget(label, 1);
    for (QWidget *widget : trailing)
        row->addWidget(widget);
    return row;
}

QAbstractButton *SettingsForm::makeLinkButton(const QString &text, const QString &address, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(address);
    button->setAccessibleName(text);
    button->setIcon(ThemeIcon::themedOrTinted(
        QStringLiteral("external-link"), QStringLiteral(":/icons/settings/external-link.svg"), QPalette::ButtonText));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setLayoutDirection(Qt::RightToLeft); // the arrow after the text
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // The address is copied into the lambda, so the caller's string need not live on.
    QObject::connect(button, &QToolButton::clicked, button, [address] { QDesktopServices::openUrl(QUrl(address)); });
    return button;
}

QWidget *SettingsForm::makeRowWidget(QBoxLayout *layout, QWidget *parent)
{
    auto *row = new QWidget(parent);
    // Drops the layout's own margins so the row lines up with rows added directly. setLayout()
    // then makes the widget the owner of the layout and the parent of the widgets in it, so hiding
    // the row hides them together.
    layout->setContentsMargins(0, 0, 0, 0);
    row->setLayout(layout);
    return row;
}

void SettingsForm::finish()
{
    m_column->addStretch(1);
}

void SettingsForm::changeEvent(QEvent *event)
{
    // Captions follow a palette change (light to dark) with their own dimmed colour.
    if (event->type() == QEvent::PaletteChange) {
        // Searches the whole content, so captions that callers nested in their own rows are found
        // too.
        for (QLabel *label : m_content->findChildren<QLabel *>()) {
            if (label->property("settingsCaption").toBool())
                SecondaryText::apply(label, palette());
        }
    }
    QScrollArea::changeEvent(event);
}
