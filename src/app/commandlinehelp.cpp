#include "app/commandlinehelp.h"

QString CommandLineHelp::text()
{
    // The options stay as typed; the column of their meanings stays put in every language.
    return tr("Usage: tidalbyte [OPTION] [FILE… | tidalbyte://LINK…]") + QLatin1Char('\n')
        + tr("Makes media files smaller and converts them. Files and links given here go to the Tidalbyte\n"
             "that already runs, or start it.")
        + QStringLiteral("\n\n  -h, --help     ") + tr("show this help and exit")
        + QStringLiteral("\n  -v, --version  ") + tr("show the version and exit")
        + QStringLiteral("\n  --             ") + tr("every argument after it is a file or a link") + QLatin1Char('\n');
}
