#pragma once

#include "jobs/filesettingsoverride.h"
#include "jobs/inputfile.h"

#include <QFrame>

class CompressController;
class QFormLayout;
class QLineEdit;
class QWidget;

// The options of one input file, shown in a popup next to its settings button.
// Every control shows the file's own value or, without one, the value the run
// would use, and writes each change at once to the window's override map;
// choosing the global value again drops the file's own.
class PerFileSettingsPopover : public QFrame
{
    Q_OBJECT
public:
    PerFileSettingsPopover(CompressController &controller, const InputFile &file, QWidget *parent = nullptr);

    // The file's override as the window holds it (empty without an entry).
    FileSettingsOverride current() const;
    // Stores `next` (the window drops an empty one), applying the image rule:
    // a file whose image quality becomes "Target file size" is written as JPG.
    void write(FileSettingsOverride next);

    // Typed sizes: whole pixels or percents within 1…65,535; target sizes (in
    // the unit beside them) finite and above 0.
    static std::optional<int> readDimension(const QString &text);
    static std::optional<double> readSize(const QString &text);

protected:
    void hideEvent(QHideEvent *event) override;

signals:
    void closed();

private:
    void rebuild();
    void scheduleRebuild();
    void addHeader();
    void addVideoSection();
    void addImageSection();
    void addGifSection();
    void addValueRow(std::optional<int> FileSettingsOverride::*field, int global, const QString &unit);
    void addTargetSizeRow();
    void addFpsRow();

    CompressController &m_controller;
    InputFile m_file;
    QWidget *m_body = nullptr;
    QFormLayout *m_form = nullptr;
    bool m_rebuildQueued = false;
    // The override the controls show; other changes of the window leave them alone.
    FileSettingsOverride m_builtFrom;
};
