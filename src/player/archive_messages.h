// Routes the show archive's allocation failures to message boxes: the block's own "Error"
// report, then "Out of Memory" under the program's title.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace zelba {

class ShowArchive;

// One message box: caption, text and icon, always with a single OK button.
struct PlayerMessage {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// From now on a failed block allocation of `archive` (adding or reading) shows its two
// messages through `show`, in that order, in `edition`'s language.
void RouteArchiveFailures(ShowArchive& archive, const QString& programTitle, char edition,
                          std::function<void(const PlayerMessage&)> show);

}  // namespace zelba
