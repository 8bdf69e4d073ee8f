// Helpers for the image dialogs' tests: readable QStrings in failure messages, the answer
// to the next modal message box, and a sample sheet.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <memory>
#include <ostream>

#include "show/show_model.h"

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zelba::test {

// What the next modal message box showed; empty texts when none came up.
struct SeenMessageBox {
    QString caption;
    QString text;
    bool shown = false;
};

// Presses the default button of the next modal message box as soon as it runs, and
// records what it said. Keep the result alive until the box has come and gone.
inline std::shared_ptr<SeenMessageBox> AnswerNextMessageBox()
{
    auto seen = std::make_shared<SeenMessageBox>();
    QTimer::singleShot(0, [seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen->caption = box->windowTitle();
            seen->text = box->text();
            seen->shown = true;
            box->accept();
        }
    });
    return seen;
}

// A sheet with a picture, distinct effects and timing.
inline SheetRecord SampleSheet()
{
    SheetRecord sheet;
    sheet.imageFile = "Sunset.bmp";
    sheet.fadeIn.Set(Transition::MoveLeftRight);
    sheet.fadeOut.Set(Transition::RotateRight);
    sheet.delay = 4500;
    sheet.fadeSpeed = 2;
    return sheet;
}

}  // namespace zelba::test
