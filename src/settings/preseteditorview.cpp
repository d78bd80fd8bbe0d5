/*
 * Builds a form over one preset, m_preset, and moves values in two directions. A user's change is
 * written into m_preset, after which fieldChanged() adjusts the dependent rows and emits
 * presetChanged(). In the other direction, showPreset() runs the functions in m_showers, which
 * copy the preset into the pickers, number fields and check box. Meanwhile m_showing is true, so
 * the handlers of those controls neither write back nor emit.
 */
#include "settings/preseteditorview.h"

#include "app/secondarytext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The levels a preset offers for video and GIF; the others come only from the main window.
const QList<VideoQuality> &offeredQualities()
{
    // Static, so the returned reference stays valid after the call.
    static const QList<VideoQuality> qualities {VideoQuality::highest(), VideoQuality::high(), VideoQuality::good(),
                                                VideoQuality::medium(), VideoQuality::acceptable()};
    return qualities;
}

QFormLayout *section(QVBoxLayout *stack, const QString &title)
{
    auto *box = new QGroupBox(title);
    auto *form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The box is created without a parent; adding it to the stack gives it one and makes its form
    // a descendant that alignLabelColumns() can find.
    stack->addWidget(box);
    return form;
}

// Sizes from older records may be zero or negative; they would reach ffmpeg's scale
// filter once the preset is applied, so the form shows and keeps them in range.
CompressionPreset withSizesInRange(CompressionPreset preset)
{
    // Goes through the three sizes by pointer to member: 0 and -5 become 1, 70000 becomes 65535,
    // and 1280 stays. The parameter is a copy, so the caller's preset is not altered.
    for (int CompressionPreset::*field : {&CompressionPreset::imageSizeValue, &CompressionPreset::videoDimensionValue,
                                          &CompressionPreset::gifDimensionValue})
        preset.*field
            = std::clamp(preset.*field, PresetEditorView::minimumSizeValue, PresetEditorView::maximumSizeValue);
    return preset;
}

} // namespace

PresetEditorView::PresetEditorView(const CompressionPreset &preset, QWidget *parent)
    : QWidget(parent)
    , m_preset(withSizesInRange(preset))
{
    auto *stack = new QVBoxLayout(this);

    QFormLayout *general = section(stack, tr("General"));
    m_name = new QLineEdit(this);
    m_name->setAccessibleName(tr("Name"));
    general->addRow(tr("Name"), m_name);
    // textEdited is emitted for the user's typing but not for setText(), so this handler needs no
    // m_showing test.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_preset.name = text;
        fieldChanged();
    });

    m_imageForm = section(stack, tr("Image"));
    m_imageForm->addRow(tr("Quality"),
                        optionPicker(tr("Image quality"), allCases<ImageQuality>(), &CompressionPreset::imageQuality));
    m_imageForm->addRow(tr("Format"),
                        optionPicker(tr("Image format"), allCases<ImageFormat>(), &CompressionPreset::imageFormat));
    m_imageForm->addRow(tr("Size"),
                        optionPicker(tr("Image size"), allCases<ImageSize>(), &CompressionPreset::imageSize));
    // The call also fills m_imageSizeUnit, which updateConditionalRows() needs later.
    m_imageSizeRow = valueRow(tr("Size value"), &CompressionPreset::imageSizeValue, m_imageSizeUnit);
    m_imageForm->addRow(tr("Size value"), m_imageSizeRow);

    m_videoForm = section(stack, tr("Video"));
    m_videoForm->addRow(tr("Quality"),
                        optionPicker(tr("Video quality"), offeredQualities(), &CompressionPreset::videoQuality));
    m_videoForm->addRow(
        tr("Format"),
        optionPicker(tr("Video format"), OptionTraits<VideoFormat>::videoCases(), &CompressionPreset::videoFormat));
    m_videoForm->addRow(
        tr("Resolution"),
        optionPicker(tr("Video resolution"), allCases<VideoDimension>(), &CompressionPreset::videoDimension));
    m_videoDimensionRow
        = valueRow(tr("Resolution value"), &CompressionPreset::videoDimensionValue, m_videoDimensionUnit);
    m_videoForm->addRow(tr("Resolution value"), m_videoDimensionRow);
    m_removeAudio = new QCheckBox(tr("Remove audio"), this);
    m_removeAudio->setAccessibleName(tr("Remove audio"));
    m_videoForm->addRow(m_removeAudio);
    connect(m_removeAudio, &QCheckBox::toggled, this, [this](bool on) {
        // toggled is emitted for setChecked() too, so changes made while showing a preset are
        // skipped.
        if (m_showing)
            return;
        m_preset.removeAudio = on;
        fieldChanged();
    });
    // Registers how the box is filled; a control missing from m_showers would keep its old state
    // after setPreset().
    m_showers.append([this] { m_removeAudio->setChecked(m_preset.removeAudio); });

    m_gifForm = section(stack, tr("GIF"));
    m_gifForm->addRow(tr("Quality"),
                      optionPicker(tr("GIF quality"), offeredQualities(), &CompressionPreset::gifQuality));
    m_gifForm->addRow(tr("Dimension"),
                      optionPicker(tr("GIF dimension"), allCases<GifDimension>(), &CompressionPreset::gifDimension));
    m_gifDimensionRow = valueRow(tr("Dimension value"), &CompressionPreset::gifDimensionValue, m_gifDimensionUnit);
    m_gifForm->addRow(tr("Dimension value"), m_gifDimensionRow);

    section(stack, tr("PDF"))
        ->addRow(tr("Quality"),
                 optionPicker(tr("PDF quality"), allCases<PDFQuality>(), &CompressionPreset::pdfQuality));
    section(stack, tr("EPUB"))
        ->addRow(tr("Quality"),
                 optionPicker(tr("EPUB quality"), allCases<EPUBQuality>(), &CompressionPreset::epubQuality));
    stack->addStretch();

    // Measures the labels that exist, so all sections must be in place by now.
    alignLabelColumns();
    // Comes last because it needs every control, row and unit label created above.
    showPreset();
}

void PresetEditorView::alignLabelColumns()
{
    // One label column for all sections, so the fields line up from section to section.
    QList<QWidget *> labels;
    int width = 0;
    // The search is recursive, so it reaches the forms inside the group boxes.
    for (QFormLayout *form : findChildren<QFormLayout *>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // The "Remove audio" box spans its row and has no label item, so that row is passed
            // over.
            if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                labels.append(item->widget());
                width = std::max(width, item->widget()->sizeHint().width());
            }
        }
    }
    // The widest label sets the column: with widths 40, 75 and 110, all three get a minimum of
    // 110.
    for (QWidget *label : labels)
        label->setMinimumWidth(width);
}

// Makes a combo box for one option, bound to its member by `field`. Items carry the option's raw
// value as data, and both directions go through that value, so neither the order nor the titles of
// the items affect what is stored.
template<typename E>
QComboBox *
PresetEditorView::optionPicker(const QString &accessibleName, const QList<E> &values, E CompressionPreset::*field)
{
    auto *picker = new QComboBox(this);
    picker->setAccessibleName(accessibleName);
    for (const E &value : values)
        picker->addItem(title(value), rawValue(value));
    // Connected after the items are added: the first item added to an empty combo box becomes
    // current and emits this signal, which would overwrite the preset with the first option.
    connect(picker, &QComboBox::currentIndexChanged, this, [this, picker, field](int index) {
        if (m_showing || index < 0)
            return;
        // Data that converts to no value of E leaves the preset unchanged and emits nothing.
        if (const std::optional<E> value = fromRawValue<E>(picker->itemData(index).toString())) {
            m_preset.*field = *value;
            fieldChanged();
        }
    });
    // A stored value the picker does not offer (a GIF video format, a custom quality)
    // shows no choice and stays in the preset until the user picks another.
    m_showers.append([this, picker, field] { picker->setCurrentIndex(picker->findData(rawValue(m_preset.*field))); });
    return picker;
}

// Makes a number field bound to `field`, with a unit label behind it. The label is returned
// through `unit`, because updateConditionalRows() sets its text when the option it belongs to
// changes.
QWidget *PresetEditorView::valueRow(const QString &accessibleName, int CompressionPreset::*field, QLabel *&unit)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto *value = new QSpinBox(row);
    value->setAccessibleName(accessibleName);
    // The same limits as in withSizesInRange(), so setValue() never has to alter a size, and field
    // and preset agree.
    value->setRange(minimumSizeValue, maximumSizeValue);
    value->setButtonSymbols(QAbstractSpinBox::NoButtons);
    value->setGroupSeparatorShown(true);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFixedWidth(80);
    layout->addWidget(value);
    unit = new QLabel(row);
    // Reserves the width of "px", so a narrower "%" does not shift the number field.
    unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance(QStringLiteral("px")));
    SecondaryText::apply(unit);
    layout->addWidget(unit);
    connect(value, &QSpinBox::valueChanged, this, [this, field](int number) {
        // setValue() emits valueChanged as well; without this test, showing a preset would be
        // reported as an edit.
        if (m_showing)
            return;
        m_preset.*field = number;
        fieldChanged();
    });
    m_showers.append([this, value, field] { value->setValue(m_preset.*field); });
    return row;
}

void PresetEditorView::setPreset(const CompressionPreset &preset)
{
    // Sizes out of range are corrected here too, so preset() may differ from the argument. No
    // presetChanged() follows.
    m_preset = withSizesInRange(preset);
    showPreset();
}

void PresetEditorView::showPreset()
{
    // Must be set before the first control is touched: the controls are filled one after another,
    // and each would otherwise announce a change of its own.
    m_showing = true;
    // setText() moves the cursor to the end, so an unchanged name is left alone.
    if (m_name->text() != m_preset.name)
        m_name->setText(m_preset.name);
    for (const std::function<void()> &show : m_showers)
        show();
    m_showing = false;
    // The handlers returned early while m_showing was set, so the rows are brought up to date
    // here.
    updateConditionalRows();
}

void PresetEditorView::fieldChanged()
{
    // Rows come first, so a listener finds the form already matching the preset it receives.
    updateConditionalRows();
    emit presetChanged(m_preset);
}

void PresetEditorView::updateConditionalRows()
{
    // The number is needed unless the size stays the same. A hidden row keeps its value in the
    // preset, so it reappears when the option is chosen again.
    m_imageForm->setRowVisible(m_imageSizeRow, m_preset.imageSize != ImageSize::same);
    // With percentage chosen, a value of 50 reads "50 %"; with the other sizes that show the row
    // it reads "50 px".
    m_imageSizeUnit->setText(m_preset.imageSize == ImageSize::percentage ? QStringLiteral("%") : QStringLiteral("px"));
    m_videoForm->setRowVisible(m_videoDimensionRow, takesPixelValue(m_preset.videoDimension));
    m_videoDimensionUnit->setText(QStringLiteral("px"));
    const bool gifValue
        = m_preset.gifDimension == GifDimension::percentage || m_preset.gifDimension == GifDimension::maxWidth;
    // Just these two GIF options take a number; the unit follows from which of them is chosen.
    m_gifForm->setRowVisible(m_gifDimensionRow, gifValue);
    m_gifDimensionUnit->setText(m_preset.gifDimension == GifDimension::percentage ? QStringLiteral("%")
                                                                                  : QStringLiteral("px"));
}
