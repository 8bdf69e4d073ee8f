// CPicturePreview: the image properties dialog's preview, a light grey area showing the
// chosen picture fitted inside a one-pixel margin. It refers to a picture it does not own.
#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

class QPainter;

namespace zelba {

class CPicture;

// The preview's fill around the picture.
inline QColor PreviewBackground()
{
    return QColor(192, 192, 192);
}

// Paints a preview of `clientSize` at the painter's origin: the light grey fill, then the
// picture, when one is given and loaded, drawn fitted into the area less 2 pixels each way,
// so a one-pixel margin of grey stays around it.
void PaintPicturePreview(QPainter& painter, QSize clientSize, CPicture* picture);

class CPicturePreview : public QWidget {
    Q_OBJECT
public:
    explicit CPicturePreview(QWidget* parent = nullptr);

    // Shows `picture` (nullptr for none), repainted before the call returns. The picture
    // must outlive the preview or be replaced first.
    void SetPicture(CPicture* picture);
    CPicture* Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CPicture* picture_ = nullptr;
};

}  // namespace zelba
