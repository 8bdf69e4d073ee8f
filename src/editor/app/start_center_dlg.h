// CStartCenterDlg: "ZelbaMaker Start Center", offered at start-up: create a project, open
// one, read the documentation or close.
#pragma once

#include <QDialog>

#include "editor/shared/edition.h"

namespace zelba {

class CStartCenterDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidthUnits = 208;
    static constexpr int kHeightUnits = 114;
    enum Choice { kClose, kNewProject, kOpenProject };

    explicit CStartCenterDlg(Edition edition, QWidget* parent = nullptr);
    Choice Chosen() const { return choice_; }

signals:
    // "Read documentation": the help page to open; the dialog stays.
    void HelpRequested(const QString& page);

private:
    Choice choice_ = kClose;
};

}  // namespace zelba
