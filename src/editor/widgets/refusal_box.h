// The warning box that tells the author why a file was not taken.
#pragma once

#include <QString>

class QWidget;

namespace zelba {

// A modal warning over `parent`, captioned with the editor's title; nothing for an empty text.
void ShowRefusal(QWidget* parent, const QString& text);
// The same once the current event is done: after a drop, so that the drag's source is not
// kept waiting while the author reads it. Nothing if `parent` has gone by then.
void ShowRefusalLater(QWidget* parent, const QString& text);

}  // namespace zelba
