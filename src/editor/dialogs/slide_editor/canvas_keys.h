// The slide editor's canvas as a stop of the Tab order, for the keyboard: Tab and Shift+Tab
// step through the slide's texts (also a text outside the show area, which the mouse cannot
// reach), the arrow keys move the selected one by the grid size back into the show area,
// Enter edits it and Delete deletes it. After the last text Tab moves on to the next
// control. The widget lies over the canvas, lets the mouse through and paints only a
// focus frame; the dialog paints the canvas.
#pragma once

#include <QWidget>

namespace zelba {

class SlideEditorLogic;

class CanvasKeys : public QWidget {
    Q_OBJECT

public:
    // `logic` must outlive the widget.
    CanvasKeys(SlideEditorLogic& logic, QWidget* parent);

signals:
    // The selection or a text's place changed: the dialog updates its buttons and repaints.
    void Changed();
    void EditRequested(int index);
    void DeleteRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SlideEditorLogic& logic_;
};

}  // namespace zelba
