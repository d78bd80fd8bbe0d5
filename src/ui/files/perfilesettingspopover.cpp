/*
 * Builds the option form for one file from the controller's override map and defaults, and sends
 * changes back there. A control takes a copy from current(), assign() fills or empties one field
 * of it, and write() stores the result. When stateChanged then finds an override other than
 * m_builtFrom, a queued rebuild() replaces the whole form. The rows depend on the values in force,
 * so a row such as the target size comes and goes with the choice above it.
 */
#include "ui/files/perfilesettingspopover.h"

#include "core/numberparsing.h"
#include "ui/formats/optionpicker.h"
#include "ui/formats/targetsizerow.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/compresssettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The general case compares exactly; the specialisation for double below is picked by assign() and
// by the target size row, where both sides are byte counts.
template<typename T> bool sameChoice(const T &a, const T &b)
{
    return a == b;
}

// Sizes in bytes are the same when they round to the same whole number of bytes.
template<> bool sameChoice(const double &a, const double &b)
{
    // For example, 999.6 and 1000.4 both round to 1000 and count as the same size.
    return std::round(a) == std::round(b);
}

// A field is present only while it differs from the value the run would use.
template<typename T> void assign(std::optional<T> &field, const T &value, const T &global)
{
    // With a global value of 30, choosing 24 stores 24, and choosing 30 empties the field. An
    // empty field falls back to the global through value_or(), so it follows later changes of that
    // value.
    if (sameChoice(value, global))
        field.reset();
    else
        field = value;
}

// Gives back a label without a parent; the form layout takes it over when it is added as a row.
QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    return label;
}

} // namespace

PerFileSettingsPopover::PerFileSettingsPopover(CompressController &controller, const InputFile &file, QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_controller(controller)
    , m_file(file)
{
    setObjectName("perFileSettingsPopover");
    setAccessibleName(tr("Custom settings for this file"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(320);
    setMaximumHeight(480);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    // The outer layout has to exist by now, because rebuild() adds the body through layout().
    rebuild();
    // Another writer (the main window's panels, a reset) shows at once.
    connect(&m_controller, &CompressController::stateChanged, this, [this] {
        // write() does not rebuild by itself. Changes made in this popup reach the form through
        // this check as well, and signals about other files or settings leave the controls and the
        // focus as they are.
        if (current() != m_builtFrom)
            scheduleRebuild();
    });
}

void PerFileSettingsPopover::hideEvent(QHideEvent *event)
{
    // Hiding is the common end of all ways to close a popup: the Escape key, a click outside or a
    // call of close(). Sending the signal from here covers them together.
    QFrame::hideEvent(event);
    emit closed();
}

FileSettingsOverride PerFileSettingsPopover::current() const
{
    return m_controller.settingsOverrides().value(m_file.url());
}

void PerFileSettingsPopover::write(FileSettingsOverride next)
{
    const FileSettingsOverride before = current();
    // The rule runs only when the image quality field itself changes, so a write of another field,
    // such as the image size, leaves the format alone.
    if (m_file.fileType().kind() == FileType::Kind::image && next.imageQuality != before.imageQuality) {
        // The value in force is checked, not just the field. If the global quality is already
        // fileSize, choosing it empties a field that held another quality, and the format must
        // still become jpg.
        const ImageQuality effective
            = next.imageQuality.value_or(CompressSettings::imageQuality.value(m_controller.defaults()));
        if (effective == ImageQuality::fileSize)
            next.imageFormat = ImageFormat::jpg;
    }
    m_controller.setSettingsOverride(m_file.url(), next);
}

std::optional<int> PerFileSettingsPopover::readDimension(const QString &text)
{
    // addValueRow() shows numbers with the locale's digit grouping, so its own text has to be
    // readable here. In an English locale "1,920" becomes "1920" before it is parsed.
    const QString plain = QString(text).remove(QLocale().groupSeparator()).trimmed();
    const std::optional<qint64> value = strictInteger(plain);
    // 1 and 65535 pass, 0 and 65536 are refused. The upper limit also means that the cast to int
    // below cannot lose digits.
    if (!value || *value < 1 || *value > 65535)
        return std::nullopt;
    return int(*value);
}

std::optional<double> PerFileSettingsPopover::readSize(const QString &text)
{
    QString plain = text.trimmed();
    // The parser gets a dot as the decimal point: where the locale writes a comma, "1,5" is passed
    // on as "1.5". Grouping signs are not removed here, unlike in readDimension().
    plain.replace(QLocale().decimalPoint(), QStringLiteral("."));
    const std::optional<double> value = plainDecimal(plain);
    // NaN needs the isfinite() test, since comparing it with 0 is false and would let it through.
    if (!value || !std::isfinite(*value) || *value <= 0.0)
        return std::nullopt;
    return value;
}

void PerFileSettingsPopover::scheduleRebuild()
{
    // Controls are rebuilt after the signal that changed them has returned.
    if (m_rebuildQueued)
        return;
    // The flag folds several changes in one turn of the event loop into a single rebuild.
    m_rebuildQueued = true;
    // With `this` as the context object, the call is dropped if the popup is destroyed before the
    // timer fires.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so that a change arriving while it runs can queue the next
        // one.
        m_rebuildQueued = false;
        rebuild();
    });
}

void PerFileSettingsPopover::rebuild()
{
    // Recorded at the start, so the check in the stateChanged handler compares against the state
    // that this form is built from.
    m_builtFrom = current();
    QWidget *focused = focusWidget();
    // The focused control is deleted with the old body, so only its accessible name can carry the
    // focus over to the new one. Controls that should keep the focus therefore need a name that
    // stays the same between rebuilds.
    const QString focusedName = focused ? focused->accessibleName() : QString();
    // All rows and m_form are children of the body, so deleting it removes the whole form along
    // with the connections of its controls.
    if (m_body)
        delete m_body;
    m_body = new QWidget(this);
    m_form = new QFormLayout(m_body);
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout()->addWidget(m_body);
    addHeader();
    // The kind of the file alone chooses the section; which rows appear inside it depends on the
    // values in force.
    switch (m_file.fileType().kind()) {
    case FileType::Kind::video:
        addVideoSection();
        break;
    case FileType::Kind::image:
        addImageSection();
        break;
    case FileType::Kind::gif:
        addGifSection();
        break;
    case FileType::Kind::pdf: {
        auto *picker = new OptionPicker(tr("PDF quality"));
        picker->setChoices(allCases<PDFQuality>());
        const PDFQuality global = CompressSettings::pdfQuality.value(m_controller.defaults());
        picker->select(current().pdfQuality.value_or(global));
        connect(picker, &OptionPicker::picked, this, [this](const QString &raw) {
            // The handler starts from the override as it is at the time of the pick, so fields
            // written since the form was built survive. The global value is read again for the
            // same reason.
            FileSettingsOverride next = current();
            assign(next.pdfQuality, *fromRawValue<PDFQuality>(raw),
                   CompressSettings::pdfQuality.value(m_controller.defaults()));
            write(next);
        });
        m_form->addRow(tr("PDF quality"), picker);
        break;
    }
    case FileType::Kind::epub: {
        auto *picker = new OptionPicker(tr("EPUB quality"));
        picker->setChoices(allCases<EPUBQuality>());
        const EPUBQuality global = CompressSettings::epubQuality.value(m_controller.defaults());
        picker->select(current().epubQuality.value_or(global));
        connect(picker, &OptionPicker::picked, this, [this](const QString &raw) {
            FileSettingsOverride next = current();
            assign(next.epubQuality, *fromRawValue<EPUBQuality>(raw),
                   CompressSettings::epubQuality.value(m_controller.defaults()));
            write(next);
        });
        m_form->addRow(tr("EPUB quality"), picker);
        break;
    }
    case FileType::Kind::notSupported:
        m_form->addRow(new QLabel(tr("Not supported")));
        break;
    }
    // The first child with the same name that accepts focus gets it. If the new form no longer has
    // such a row, the focus is not restored.
    if (!focusedName.isEmpty()) {
        for (QWidget *child : m_body->findChildren<QWidget *>()) {
            if (child->accessibleName() == focusedName && child->focusPolicy() != Qt::NoFocus) {
                child->setFocus();
                break;
            }
        }
    }
    // The number of rows may have changed, so the popup is fitted to its new content within the
    // fixed width and the maximum height.
    adjustSize();
}

void PerFileSettingsPopover::addHeader()
{
    auto *name = new QLabel;
    name->setTextFormat(Qt::PlainText);
    // The bold font is set before the text is measured below; measured in the regular font, a long
    // name could come out too wide.
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // The fixed width of 320 less two margins of 12 leaves 296 px, so a name cut to 290 px fits.
    // The tooltip and the accessible name keep it in full.
    name->setText(name->fontMetrics().elidedText(m_file.baseName(), Qt::ElideMiddle, 290));
    name->setToolTip(m_file.baseName());
    name->setAccessibleName(m_file.baseName());
    m_form->addRow(name);
    // An empty override leaves nothing to reset, so the button goes away with the rebuild that
    // follows its use.
    if (current().isEmpty())
        return;
    auto *reset = new QPushButton(tr("Reset to global settings"));
    reset->setFont(caption(QString())->font());
    connect(reset, &QPushButton::clicked, this, [this] { write(FileSettingsOverride()); });
    m_form->addRow(reset);
}

// One pull-down bound to one override field through the rule of assign().
#define PICKER_ROW(Type, label, field, globalExpr, choices)                                                            \
    do {                                                                                                               \
        auto *picker = new OptionPicker(label);                                                                        \
        picker->setChoices<Type>(choices);                                                                             \
        picker->select<Type>(current().field.value_or(globalExpr));                                                    \
        connect(picker, &OptionPicker::picked, this, [this](const QString &raw) {                                      \
            const std::optional<Type> value = fromRawValue<Type>(raw);                                                 \
            if (!value)                                                                                                \
                return;                                                                                                \
            FileSettingsOverride next = current();                                                                     \
            assign<Type>(next.field, *value, globalExpr);                                                              \
            write(next);                                                                                               \
        });                                                                                                            \
        m_form->addRow(label, picker);                                                                                 \
    } while (false)

// Adds rows from the top down and returns early once the output format rules out the rest: mp3
// shows the format alone, gif shows its own frame rate, quality and dimension rows, and the other
// formats get the full set. The snapshot `o` is enough for these decisions, because a changed
// override leads to a new form.
void PerFileSettingsPopover::addVideoSection()
{
    Defaults &d = m_controller.defaults();
    const FileSettingsOverride o = current();
    const QList<VideoQuality> videoQualities {VideoQuality::highest(),    VideoQuality::high(),
                                              VideoQuality::good(),       VideoQuality::medium(),
                                              VideoQuality::acceptable(), VideoQuality::fileSize()};
    // Takes the first five entries and so leaves out fileSize, the last one: a gif gets no target
    // size choice. Keep fileSize at the end of the list above.
    const QList<VideoQuality> gifQualities = videoQualities.mid(0, 5);
    // The macro repeats the global expression inside a lambda that captures only `this`. It must
    // therefore go through m_controller; the local `d` is not captured there.
    PICKER_ROW(VideoFormat, tr("Output format"), videoFormat,
               CompressSettings::outputFormat.value(m_controller.defaults()), allCases<VideoFormat>());
    const VideoFormat format = o.videoFormat.value_or(CompressSettings::outputFormat.value(d));
    if (format == VideoFormat::mp3)
        return;
    if (format == VideoFormat::gif) {
        addFpsRow();
        PICKER_ROW(VideoQuality, tr("Gif quality"), videoGifQuality,
                   CompressSettings::videoGifQuality.value(m_controller.defaults()), gifQualities);
        PICKER_ROW(GifDimension, tr("Gif dimension"), videoGifDimension,
                   CompressSettings::videoGifDimension.value(m_controller.defaults()), allCases<GifDimension>());
        const GifDimension dimension = o.videoGifDimension.value_or(CompressSettings::videoGifDimension.value(d));
        // Only these two dimensions need a number beside them; for the others the row is left out.
        if (dimension == GifDimension::percentage || dimension == GifDimension::maxWidth)
            addValueRow(&FileSettingsOverride::videoGifDimensionValue,
                        CompressSettings::videoGifDimensionValue.value(d),
                        dimension == GifDimension::percentage ? QStringLiteral("%") : QStringLiteral("px"));
        return;
    }
    PICKER_ROW(VideoQuality, tr("Video quality"), videoQuality,
               CompressSettings::videoQuality.value(m_controller.defaults()), videoQualities);
    // The size row follows the quality in force, so it also appears when fileSize comes from the
    // global setting and the file has no quality of its own.
    if (o.videoQuality.value_or(CompressSettings::videoQuality.value(d)) == VideoQuality::fileSize())
        addTargetSizeRow();
    PICKER_ROW(VideoDimension, tr("Video resolution"), videoDimension,
               CompressSettings::videoDimension.value(m_controller.defaults()), allCases<VideoDimension>());
    const VideoDimension dimension = o.videoDimension.value_or(CompressSettings::videoDimension.value(d));
    if (dimension == VideoDimension::maxWidth || dimension == VideoDimension::maxHeight
        || dimension == VideoDimension::maxLongEdge || dimension == VideoDimension::maxShortEdge)
        addValueRow(&FileSettingsOverride::videoDimensionValue, CompressSettings::videoDimensionValue.value(d),
                    QStringLiteral("px"));
    // The pointer to member lets one lambda serve both switches. The global value comes as a
    // function so that it is read at each toggle and not fixed when the form is built.
    auto addSwitch
        = [this](const QString &label, std::optional<bool> FileSettingsOverride::*field, std::function<bool()> global) {
              auto *box = new QCheckBox(label);
              // Set before the signal is connected, so that building the form writes nothing.
              box->setChecked((current().*field).value_or(global()));
              connect(box, &QCheckBox::toggled, this, [this, field, global](bool on) {
                  FileSettingsOverride next = current();
                  assign(next.*field, on, global());
                  write(next);
              });
              m_form->addRow(box);
          };
    // This option is compared with a fixed false instead of a setting: checking the box stores
    // true, and unchecking it empties the field.
    addSwitch(tr("Preserve transparency"), &FileSettingsOverride::preserveTransparency, [] { return false; });
    addSwitch(tr("Remove audio"), &FileSettingsOverride::removeAudio,
              [this] { return CompressSettings::removeAudio.value(m_controller.defaults()); });
}

void PerFileSettingsPopover::addImageSection()
{
    Defaults &d = m_controller.defaults();
    const FileSettingsOverride o = current();
    PICKER_ROW(ImageQuality, tr("Image quality"), imageQuality,
               CompressSettings::imageQuality.value(m_controller.defaults()), allCases<ImageQuality>());
    PICKER_ROW(ImageSize, tr("Image size"), imageSize, CompressSettings::imageSize.value(m_controller.defaults()),
               allCases<ImageSize>());
    const ImageSize size = o.imageSize.value_or(CompressSettings::imageSize.value(d));
    // Each size other than `same` needs a number, in percent for `percentage` and in pixels for
    // the rest.
    if (size != ImageSize::same)
        addValueRow(&FileSettingsOverride::imageSizeValue, CompressSettings::imageSizeValue.value(d),
                    size == ImageSize::percentage ? QStringLiteral("%") : QStringLiteral("px"));
    PICKER_ROW(ImageFormat, tr("Image format"), imageFormat,
               CompressSettings::outputImageFormat.value(m_controller.defaults()), allCases<ImageFormat>());
    // While the quality in force is fileSize, the format picker is locked, which matches the jpg
    // that write() sets when that quality is chosen.
    const bool targetSize = o.imageQuality.value_or(CompressSettings::imageQuality.value(d)) == ImageQuality::fileSize;
    // PICKER_ROW keeps its picker in a local scope, so it is looked up by accessible name. The
    // text here must stay the same as the label of the row above, and the row must already be in
    // the form, since that makes the picker a child of m_body.
    for (OptionPicker *picker : m_body->findChildren<OptionPicker *>()) {
        if (picker->accessibleName() == tr("Image format"))
            picker->setEnabled(!targetSize);
    }
}

void PerFileSettingsPopover::addGifSection()
{
    Defaults &d = m_controller.defaults();
    // These rows use the gif fields, which are separate from the videoGif fields of a video
    // written as gif. Here too fileSize is not offered.
    const QList<VideoQuality> gifQualities {VideoQuality::highest(), VideoQuality::high(), VideoQuality::good(),
                                            VideoQuality::medium(), VideoQuality::acceptable()};
    PICKER_ROW(VideoQuality, tr("Gif quality"), gifQuality, CompressSettings::gifQuality.value(m_controller.defaults()),
               gifQualities);
    PICKER_ROW(GifDimension, tr("Gif dimension"), gifDimension,
               CompressSettings::gifDimension.value(m_controller.defaults()), allCases<GifDimension>());
    const GifDimension dimension = current().gifDimension.value_or(CompressSettings::gifDimension.value(d));
    if (dimension == GifDimension::percentage || dimension == GifDimension::maxWidth)
        addValueRow(&FileSettingsOverride::gifDimensionValue, CompressSettings::gifDimensionValue.value(d),
                    dimension == GifDimension::percentage ? QStringLiteral("%") : QStringLiteral("px"));
}

// One row serves the video, image and gif numbers: `field` says which member of the override it
// edits. `global` is the value at the time of building, and an input equal to it empties the
// field.
void PerFileSettingsPopover::addValueRow(std::optional<int> FileSettingsOverride::*field,
                                         int global,
                                         const QString &unit)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *edit = new QLineEdit;
    edit->setAccessibleName(tr("Value"));
    edit->setFixedWidth(80);
    edit->setAlignment(Qt::AlignRight);
    edit->setText(QLocale().toString((current().*field).value_or(global)));
    auto *unitLabel = new QLabel(unit);
    unitLabel->setForegroundRole(QPalette::PlaceholderText);
    layout->addStretch();
    layout->addWidget(edit);
    layout->addWidget(unitLabel);
    // editingFinished comes on Enter and also when the edit loses focus, so this runs without any
    // change having been made.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, field, global] {
        const std::optional<int> value = readDimension(edit->text());
        if (!value) {
            // Refused: the field keeps the value it had.
            edit->setText(QLocale().toString((current().*field).value_or(global)));
            return;
        }
        // Writes the number back in the locale's form: "1920" becomes "1,920" in an English
        // locale.
        edit->setText(QLocale().toString(*value));
        FileSettingsOverride next = current();
        assign(next.*field, *value, global);
        // Leaving the edit untouched gives an equal override and must not cause a write. With a
        // global of 1920 and an empty field, for example, assign() leaves the field empty.
        if (next != current())
            write(next);
    });
    m_form->addRow(caption(tr("Value")), row);
}

void PerFileSettingsPopover::addTargetSizeRow()
{
    const double global = CompressSettings::videoTargetFileSize.value(m_controller.defaults());
    // Shown exactly, in the unit that writes it shortest, as the options panel shows it.
    const double shownBytes = current().targetFileSize.value_or(global);
    // The unit and text shown at first are kept in the lambda below, both to detect an edit and to
    // put the row back after a refused input.
    const FileSizeUnit shownUnit = TargetSizeRow::fittingUnit(shownBytes);
    const QString shownText = TargetSizeRow::exactText(shownBytes, shownUnit);
    auto *edit = new QLineEdit;
    edit->setAccessibleName(tr("Size"));
    edit->setFixedWidth(80);
    edit->setAlignment(Qt::AlignRight);
    edit->setText(shownText);
    auto *unit = new OptionPicker(tr("Unit"));
    unit->setChoices(allCases<FileSizeUnit>());
    unit->select(shownUnit);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(edit);
    layout->addWidget(unit);
    // Only what the user changed is stored: the shown text in the shown unit
    // stands for the value in force, which may come from the panel.
    auto apply = [this, edit, unit, global, shownText, shownUnit] {
        const std::optional<FileSizeUnit> chosen = fromRawValue<FileSizeUnit>(unit->currentRaw());
        if (!chosen || (edit->text() == shownText && *chosen == shownUnit))
            return;
        const std::optional<double> number = readSize(edit->text());
        // A finite number can still overflow when multiplied by the unit, so the product is tested
        // again. The 0.0 is only a filler for the refused case.
        const double bytes = number ? *number * multiplier(*chosen) : 0.0;
        if (!number || !std::isfinite(bytes)) {
            // Refused: the field keeps the value it had.
            edit->setText(shownText);
            unit->select(shownUnit);
            return;
        }
        FileSettingsOverride next = current();
        // The same size written in another way, such as in a different unit, is no change to the
        // value in force and is not stored.
        if (sameChoice(bytes, next.targetFileSize.value_or(global)))
            return;
        // A size equal to the global one empties the field, so a file that had its own size goes
        // back to following the setting.
        assign(next.targetFileSize, bytes, global);
        write(next);
    };
    connect(edit, &QLineEdit::editingFinished, this, apply);
    // Picking a unit keeps the typed number and so changes the size: the 5 in the edit then counts
    // in the new unit.
    connect(unit, &OptionPicker::picked, this, apply);
    m_form->addRow(caption(tr("Target file size")), row);
}

void PerFileSettingsPopover::addFpsRow()
{
    const int global = int(m_controller.fpsValue());
    const int shown = current().fpsValue.value_or(global);
    auto *label = new QLabel(tr("FPS %1").arg(shown));
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setAccessibleName(tr("FPS"));
    slider->setRange(10, 50);
    slider->setSingleStep(1);
    // Set before valueChanged is connected, so that showing the value does not store it.
    slider->setValue(shown);
    // Written when the drag ends: a write rebuilds the form, which would end the drag.
    auto store = [this, slider] {
        FileSettingsOverride next = current();
        assign(next.fpsValue, slider->value(), int(m_controller.fpsValue()));
        write(next);
    };
    // During a drag only the label follows. Keys and the wheel change the value while the handle
    // is not held down, so those steps are stored at once. Dragging from 30 to 24 moves the label
    // along and writes 24 once, on release.
    connect(slider, &QSlider::valueChanged, this, [label, slider, store](int value) {
        label->setText(PerFileSettingsPopover::tr("FPS %1").arg(value));
        if (!slider->isSliderDown())
            store();
    });
    connect(slider, &QSlider::sliderReleased, this, store);
    m_form->addRow(label);
    m_form->addRow(slider);
}
