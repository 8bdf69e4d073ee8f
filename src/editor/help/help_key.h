// F1, the desktop's key for help, in the editor's dialogs: it presses the Help button of the
// dialog it was typed in (every dialog names its button "help"; the Start Center's "Read
// documentation" is its help). The main window has F1 among its accelerators.
#pragma once

#include <QObject>

namespace zelba {

class HelpKey : public QObject {
    Q_OBJECT

public:
    // Watches the keys typed anywhere in the application for as long as this object lives.
    explicit HelpKey(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zelba
