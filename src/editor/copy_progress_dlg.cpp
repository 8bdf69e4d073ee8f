/*
 * Shows a modal progress window while a BackgroundCopy runs and returns the copy's outcome,
 * spinning a local event loop until the copy reports Finished; the window's Cancel is wired to the
 * copy's Cancel.
 */
#include "editor/copy_progress_dlg.h"

#include <QEventLoop>
#include <QProgressDialog>

#include "editor/dialogs/edition_text.h"
#include "editor/editor_title.h"

namespace zelba {
namespace {

// A copy that ends sooner shows no window at all.
constexpr int kShowAfterMs = 400;

}  // namespace

QString CopyProgressLabel(char edition, const QString& name)
{
    return EditionText(edition, "Copying \"%1\" into the project folder...",
                       "„%1“ wird in den Projektordner kopiert...")
        .arg(name);
}

FileCopyOutcome CopyWithProgressDialog(QWidget* parent, char edition, const QString& name,
                                       const CopyWork& work)
{
    QProgressDialog dialog(CopyProgressLabel(edition, name), EditionText(edition, "Cancel", "Abbrechen"), 0, 1000,
                           parent);
    dialog.setObjectName(QStringLiteral("copyProgress"));
    dialog.setWindowTitle(EditorTitle());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kShowAfterMs);
    // With auto reset and auto close off, reaching the maximum neither hides nor resets the
    // window; it stays until the dialog is destroyed on return.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setValue(0);

    BackgroundCopy copy(work);
    QEventLoop loop;
    QObject::connect(&copy, &BackgroundCopy::Progressed, &dialog, &QProgressDialog::setValue);
    QObject::connect(&copy, &BackgroundCopy::Finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QProgressDialog::canceled, &copy, &BackgroundCopy::Cancel);
    copy.Start();
    // A copy that ended inside Start has already sent Finished, and quit on a loop not yet running
    // does nothing, so exec would then wait forever.
    if (!copy.IsFinished()) {
        loop.exec();
    }
    return copy.Outcome();
}

}  // namespace zelba
