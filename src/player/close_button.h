// The close button in the player's title strip: a 16 x 12 bitmap button, raised with a
// dark X, drawn sunken while pressed.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace zelba {

class CloseButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CloseButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The program's icon, drawn from the same resources.
    static QPixmap ProgramIcon();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap normal_;
    QPixmap pressed_;
};

}  // namespace zelba
