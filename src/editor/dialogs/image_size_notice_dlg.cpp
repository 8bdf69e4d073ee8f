/*
 * Builds the image size notice. Message fills in the advice with the player window size and the
 * show area that ShowAreaForWindow derives from it. The dialog lays out that text, a check box and
 * OK in dialog units. Only accept stores the check box, through StoreChoice, and reject stores
 * nothing. ShouldShow reads the same key back.
 */
#include "editor/dialogs/image_size_notice_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "editor/dialogs/edition_text.h"
#include "editor/settings_store.h"
#include "show/show_area.h"
#include "show/widgets/dialog_units.h"

namespace zelba {

QString ImageSizeNotice::Message(char edition, int width, int height)
{
    const QString text = EditionText(
        edition,
        "Selected size for the Player window: %1 x %2 pixels.\n\n"
        "The size of the image files used for the slides should be exactly %3 x %4.\n\n"
        "Deviations from this size can detrimentally affect reproduction quality!",
        "Gewählte Größe für das Player-Window: %1 x %2 Pixel.\n\n"
        "Die verwendeten Bilddateien für die Folien sollten exakt die Größe %3 x %4 aufweisen.\n\n"
        "Abweichungen davon können die Wiedergabe-Qualität verringern !");
    const ShowAreaSize picture = ShowAreaForWindow(width, height);
    // %1 and %2 take the window size, %3 and %4 the show area's size; each arg fills the lowest
    // remaining placeholder in turn.
    return text.arg(width).arg(height).arg(picture.width).arg(picture.height);
}

bool ImageSizeNotice::ShouldShow(const SettingsStore& settings)
{
    // A missing setting reads as 0, so the notice shows until silenced; any stored value other
    // than 0 silences it, not only 1.
    return settings.GetInt(QLatin1String(SettingsStore::kSettings), QLatin1String(kShowImageInfoKey), 0) == 0;
}

void ImageSizeNotice::StoreChoice(SettingsStore& settings, bool doNotShowAgain)
{
    settings.PutInt(QLatin1String(SettingsStore::kSettings), QLatin1String(kShowImageInfoKey),
                    doNotShowAgain ? 1 : 0);
}

CImageSizeNoticeDlg::CImageSizeNoticeDlg(SettingsStore& settings, int windowWidth, int windowHeight,
                                         char edition, QWidget* parent)
    : QDialog(parent), settings_(settings), windowWidth_(windowWidth), windowHeight_(windowHeight)
{
    // The template is 312 by 117 dialog units; the geometries below use the same units.
    PrepareDialogTemplate(*this, EditionText(edition, "Notice about Image Size", "Hinweis zur Bildgröße"), 312, 117);
    message_ = new QLabel(ImageSizeNotice::Message(edition, windowWidth, windowHeight), this);
    message_->setGeometry(UnitsRect(10, 10, 292, 48));
    // Plain text keeps the message from being read as rich text.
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
    // As the default button, OK also answers Enter, which likewise stores the choice.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CImageSizeNoticeDlg::accept);
    setTabOrder(doNotShowAgain_, ok);
}

ImageSizeNoticeFields CImageSizeNoticeDlg::Fields() const
{
    // The message as shown and the window size passed in, with the check box's current state.
    return {doNotShowAgain_->isChecked(), message_->text(), windowWidth_, windowHeight_};
}

void CImageSizeNoticeDlg::accept()
{
    // Stored before the dialog closes.
    ImageSizeNotice::StoreChoice(settings_, doNotShowAgain_->isChecked());
    QDialog::accept();
}

}  // namespace zelba
