// CImageFileFilter: the picture types the editor offers and accepts, as the filter of its
// open-file dialog and as the test that decides whether a file name is a picture.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

#include "editor/shared/edition.h"

namespace zelba {

// One picture extension: offered in the open-file dialog's filter, or only accepted by
// name (a dropped or typed file).
struct PictureExtension {
    const char* extension;  // lower case, with its dot
    bool offeredInFilter;
};

class CImageFileFilter {
public:
    // Every picture extension the editor knows, in the filter's order; the one list both
    // the filter text and the name test are made from.
    static std::span<const PictureExtension> Extensions();
    // The extensions the filter offers, in its order: ".bmp", ".gif", ...
    static QStringList OfferedExtensions();

    // The filter in "display name|patterns||" form, named in `edition`'s language:
    // "Image Files (.bmp, .gif, ...)|*.bmp;*.gif;...||".
    static QString FilterText(Edition edition);
    // The same filter as a name filter of QFileDialog: "Image Files (.bmp, ...) (*.bmp
    // *.gif ...)". With QFileDialog::HideNameFilterDetails the dialog shows the display
    // name of FilterText().
    static QString NameFilter(Edition edition);

    // True when the extension (from the last "." of `name`, lower-cased) begins with one
    // of the picture extensions; a name without a "." after its first character is no
    // picture. Remembers the extension found as LastExtension().
    bool IsImageFile(const QString& name);
    const QString& LastExtension() const { return lastExtension_; }

private:
    QString lastExtension_;
};

}  // namespace zelba
