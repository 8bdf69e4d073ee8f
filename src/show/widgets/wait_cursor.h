// The wait cursor over the whole program for the life of the object: long work on the UI
// thread (loading a show, reading a folder tree) shows it.
#pragma once

#include <QApplication>

namespace zelba {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace zelba
