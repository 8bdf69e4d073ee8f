// The labels of an effect or animation list, as its combo box shows them.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace zelba {

// The labels of a list where each is followed by "|"; the list ends at the first empty piece.
QStringList SplitLabelList(const std::string& list);

// The first item that begins with `label`, letter case ignored; -1 when none does.
int FirstItemStartingWith(const QStringList& items, const QString& label);

}  // namespace zelba
