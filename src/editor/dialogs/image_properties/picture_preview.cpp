#include "editor/dialogs/image_properties/picture_preview.h"

#include <QPainter>

#include "show/gui/picture.h"

namespace zelba {

void PaintPicturePreview(QPainter& painter, QSize clientSize, CPicture* picture)
{
    painter.fillRect(QRect(QPoint(0, 0), clientSize), PreviewBackground());
    if (picture != nullptr && picture->Loaded()) {
        // A photo shrunk to the preview reads better filtered than sampled.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        picture->DrawFitted(&painter, 0, 0, clientSize.width() - 2, clientSize.height() - 2);
    }
}

CPicturePreview::CPicturePreview(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPicturePreview::SetPicture(CPicture* picture)
{
    picture_ = picture;
    repaint();
}

void CPicturePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPicturePreview(painter, size(), picture_);
}

}  // namespace zelba
