/*
 * Shows the image-size notice as a one-button dialog: a word-wrapped message from
 * ImageSizeNotice::Message, a "do not show again" box and OK. Only OK records the box's state,
 * through StoreImageSizeNoticeChoice, so closing the dialog any other way leaves the stored choice
 * as it was.
 */
#include "editor/dialogs/project_settings/image_size_notice_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "editor/document/image_size_notice_setting.h"
#include "editor/shared/edition_text.h"
#include "editor/document/settings_store.h"
#include "show/widgets/dialog_units.h"

namespace zelba {

CImageSizeNoticeDlg::CImageSizeNoticeDlg(SettingsStore& settings, int windowWidth, int windowHeight,
                                         Edition edition, QWidget* parent)
    : QDialog(parent), settings_(settings), windowWidth_(windowWidth), windowHeight_(windowHeight)
{
    PrepareDialogTemplate(*this, EditionText(edition, "Notice about Image Size", "Hinweis zur Bildgröße"), 312, 117);
    message_ = new QLabel(ImageSizeNotice::Message(edition, windowWidth, windowHeight), this);
    message_->setGeometry(UnitsRect(10, 10, 292, 48));
    // Plain text keeps the message from being read as rich text, so its characters show as
    // written.
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setObjectName(QStringLiteral("message"));
    doNotShowAgain_ = new QCheckBox(EditionText(edition, "Do not show this note any more. ", "Diesen Hinweis nicht mehr anzeigen. "), this);
    doNotShowAgain_->setGeometry(UnitsRect(10, 70, 200, 10));
    doNotShowAgain_->setObjectName(QStringLiteral("doNotShowAgain"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(UnitsRect(131, 93, 50, 14));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CImageSizeNoticeDlg::accept);
    // Tab goes from the check box to OK; the label takes no focus.
    setTabOrder(doNotShowAgain_, ok);
}

ImageSizeNoticeFields CImageSizeNoticeDlg::Fields() const
{
    return {doNotShowAgain_->isChecked(), message_->text(), windowWidth_, windowHeight_};
}

void CImageSizeNoticeDlg::accept()
{
    // Stored before the base accept, so the choice is in place by the time exec returns to the
    // caller.
    StoreImageSizeNoticeChoice(settings_, doNotShowAgain_->isChecked());
    QDialog::accept();
}

}  // namespace zelba
