// CImageSizeNoticeDlg: the "Notice about Image Size" dialog, which tells the author the
// picture size that fits the chosen player window, and can be told not to come back.
#pragma once

#include <QDialog>
#include <QString>

#include "editor/dialogs/project_settings/image_size_notice_logic.h"
#include "editor/shared/edition.h"

class QCheckBox;
class QLabel;

namespace zelba {

class SettingsStore;

// The fields in the template's order.
struct ImageSizeNoticeFields {
    bool doNotShowAgain = false;  // check box 1024
    QString message;              // static text 1025
    int windowWidth = 0;
    int windowHeight = 0;
};

class CImageSizeNoticeDlg : public QDialog {
    Q_OBJECT
public:
    // `settings` must outlive the dialog; OK writes the check box's state there.
    CImageSizeNoticeDlg(SettingsStore& settings, int windowWidth, int windowHeight,
                        Edition edition, QWidget* parent = nullptr);

    ImageSizeNoticeFields Fields() const;

public slots:
    void accept() override;

private:
    SettingsStore& settings_;
    int windowWidth_;
    int windowHeight_;
    QCheckBox* doNotShowAgain_ = nullptr;
    QLabel* message_ = nullptr;
};

}  // namespace zelba
