// Texts about the machine the editor runs on: the operating-system text of the About box
// and the screen-size test.
#pragma once

#include <QSize>
#include <QString>

#include "show/effect_catalogue.h"
#include "editor/shared/edition.h"

namespace zelba {

// PRETTY_NAME of an os-release text (quotes removed), empty when there is none.
QString PrettyNameOf(const QString& osRelease);
// "<PRETTY_NAME> - <kernel release>" from the lines of /etc/os-release and uname; either
// part alone when the other is unknown.
QString OperatingSystemText(const QString& prettyName, const QString& kernelRelease);
// The text for this machine.
QString ThisOperatingSystemText();

// A desktop of at least 641 x 481 pixels passes; an unknown (empty) one does not.
bool ScreenLargeEnough(QSize desktop);
// The question asked when it does not pass (Yes ends the editor).
QString ScreenTooSmallQuestion(Edition edition);

}  // namespace zelba
