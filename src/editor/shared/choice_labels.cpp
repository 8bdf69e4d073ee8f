/*
 * Turns a "|"-separated label list into combo-box items and finds an item by a case-insensitive
 * prefix.
 */
#include "editor/shared/choice_labels.h"

#include "show/gui/show_text.h"

namespace zelba {

QStringList SplitLabelList(const std::string& list)
{
    QStringList labels;
    for (const QString& piece : ShowTextToQString(list).split(u'|')) {
        // "Fade|Wipe|" splits into "Fade", "Wipe" and an empty last piece, so the loop stops
        // there; an empty list gives no labels at all.
        if (piece.isEmpty()) {
            break;
        }
        labels << piece;
    }
    return labels;
}

int FirstItemStartingWith(const QStringList& items, const QString& label)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].startsWith(label, Qt::CaseInsensitive)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace zelba
