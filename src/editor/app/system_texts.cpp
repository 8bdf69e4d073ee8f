/*
 * Builds the operating-system line for the About box from the PRETTY_NAME entry of /etc/os-release
 * and the kernel release from uname, and holds the minimum-screen test and its question. Either
 * source may be missing; whatever parts are found are joined.
 */
#include "editor/app/system_texts.h"

#include <sys/utsname.h>

#include <QFile>
#include <QStringList>

#include "editor/shared/edition_text.h"

namespace zelba {

QString PrettyNameOf(const QString& osRelease)
{
    const QString key = QStringLiteral("PRETTY_NAME=");
    for (const QString& line : osRelease.split(u'\n')) {
        if (!line.startsWith(key)) {
            continue;
        }
        QString value = line.mid(key.size()).trimmed();
        // A quote is removed only when the same quote closes the value: "\"A B\"" gives A B, while
        // a value opening with ' and closing with " stays as it is.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front()) {
            value = value.mid(1, value.size() - 2);
        }
        // The first PRETTY_NAME line wins.
        return value;
    }
    return {};
}

QString OperatingSystemText(const QString& prettyName, const QString& kernelRelease)
{
    if (prettyName.isEmpty() || kernelRelease.isEmpty()) {
        // With one part empty, plain concatenation yields the other part alone; both empty yields
        // an empty string.
        return prettyName + kernelRelease;
    }
    return prettyName + QStringLiteral(" - ") + kernelRelease;
}

QString ThisOperatingSystemText()
{
    QString prettyName;
    QFile file(QStringLiteral("/etc/os-release"));
    if (file.open(QIODevice::ReadOnly)) {
        prettyName = PrettyNameOf(QString::fromUtf8(file.readAll()));
    }
    utsname names{};
    // If uname fails, the release stays empty.
    const QString release = uname(&names) == 0 ? QString::fromUtf8(names.release) : QString();
    return OperatingSystemText(prettyName, release);
}

bool ScreenLargeEnough(QSize desktop)
{
    // A desktop of 640 x 480 fails and 641 x 481 passes; an empty QSize, -1 x -1, fails.
    return desktop.width() >= 641 && desktop.height() >= 481;
}

QString ScreenTooSmallQuestion(Edition edition)
{
    return EditionText(
        edition,
        "ATTENTION !\n\nThis Application requires at least a screen resolution of 800 x 600 "
        "pixels !\n\nExit program ?",
        "ACHTUNG !\n\nDiese Anwendung benötigt eine Bildschirmauflösung \nvon mindestens 800 x "
        "600 Bildpunkten !\n\nProgramm beenden ?");
}

}  // namespace zelba
