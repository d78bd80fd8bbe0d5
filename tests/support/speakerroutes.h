#pragma once

#include "support/soundroutes.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What a listener hears of each speaker after the video routes, shared by the
// programs that each take a share of the layouts (so that they run side by side).
namespace SpeakerRoutes {

// The columns of everyChannelSoundsFromItsSpeaker.
void addSpeakerColumns();

class Fixture : protected SoundRoutes::Fixture
{
protected:
    // From initTestCase: the sources' folder and the layouts ffmpeg names.
    void setUpSpeakers();
    // The source of tones in `layout` (a count of channels for none), made once.
    QString toneSource(const QString &layout, const QString &container);
    // The job over a copy of the source, run to its end.
    JobPtr run(const QString &source, VideoFormat format, bool trimmed = false);
    // The body of everyChannelSoundsFromItsSpeaker, over its columns: each channel of
    // the input sounds alone from the speaker nearest where it stands, with enough of a
    // rate to be heard whole.
    void checkSoundsFromItsSpeaker();

    QHash<QString, QStringList> m_layouts;
};

} // namespace SpeakerRoutes
