#pragma once

#include "jobs/inputfile.h"
#include "ui/formats/capsulebutton.h"

#include <QPointer>

class CompressController;
class PerFileSettingsPopover;

// The slider icon on a file's preview: an accent dot shows that the file has
// options of its own, a click opens their popover beside the button.
class PerFileSettingsButton : public CapsuleButton
{
    Q_OBJECT
public:
    PerFileSettingsButton(CompressController &controller, const InputFile &file, QWidget *parent = nullptr);

    void setFile(const InputFile &file);
    bool isPopoverOpen() const;
    PerFileSettingsPopover *popover() const;
    void togglePopover();

signals:
    void popoverShownChanged(bool shown);

private:
    void refreshDot();

    CompressController &m_controller;
    InputFile m_file;
    QPointer<PerFileSettingsPopover> m_popover;
};
