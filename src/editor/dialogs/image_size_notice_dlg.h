// CImageSizeNoticeDlg: the "Notice about Image Size" dialog, which tells the author the
// picture size that fits the chosen player window, and can be told not to come back.
#pragma once

#include <QDialog>
#include <QString>

#include "show/effect_catalogue.h"

class QCheckBox;
class QLabel;

namespace zelba {

class SettingsStore;

// The notice's rules: its message and the setting that silences it.
class ImageSizeNotice {
public:
    // Integer setting in section "SETTINGS": 1 = do not show the notice again.
    static constexpr const char* kShowImageInfoKey = "DI_SHOWIMAGEINFO";

    // The message for a player window of `width` x `height`: the window size, the show
    // area's size (the window less its border and title strip) and the advice.
    static QString Message(char edition, int width, int height);
    // Whether the notice is still wanted (the setting reads 0, its default).
    static bool ShouldShow(const SettingsStore& settings);
    // Stores the check box's state (1 checked, 0 not).
    static void StoreChoice(SettingsStore& settings, bool doNotShowAgain);
};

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
                        char edition = kEditionCharacter, QWidget* parent = nullptr);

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
