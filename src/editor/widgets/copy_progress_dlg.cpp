#include "editor/widgets/copy_progress_dlg.h"

#include <QEventLoop>
#include <QProgressDialog>

#include <chrono>

#include "editor/shared/edition_text.h"
#include "editor/shared/editor_title.h"

namespace zelba {
namespace {

// A copy that ends sooner shows no window at all.
constexpr int kShowAfterMs = 400;

}  // namespace

QString CopyProgressLabel(Edition edition, const QString& name)
{
    return EditionText(edition, "Copying \"%1\" into the project folder...",
                       "„%1“ wird in den Projektordner kopiert...")
        .arg(name);
}

FileCopyOutcome CopyWithProgressDialog(QWidget* parent, Edition edition, const QString& name,
                                       const CopyWork& work)
{
    BackgroundCopy copy(work);
    copy.Start();
    // A copy that ends within a moment shows no window. Until the window shows, no event
    // is handled: the author cannot start another command while the copy runs.
    if (copy.WaitUntilFinished(std::chrono::milliseconds(kShowAfterMs))) {
        return copy.Outcome();
    }
    QProgressDialog dialog(CopyProgressLabel(edition, name), EditionText(edition, "Cancel", "Abbrechen"), 0, 1000,
                           parent);
    dialog.setObjectName(QStringLiteral("copyProgress"));
    dialog.setWindowTitle(EditorTitle());
    // Every window waits, the slide editor a picture was dropped on as well.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    QEventLoop loop;
    QObject::connect(&copy, &BackgroundCopy::Progressed, &dialog, &QProgressDialog::setValue);
    QObject::connect(&copy, &BackgroundCopy::Finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QProgressDialog::canceled, &copy, &BackgroundCopy::Cancel);
    dialog.setValue(0);
    dialog.show();
    // A Finished posted meanwhile is still to be handled, and ends the loop.
    if (!copy.IsFinished()) {
        loop.exec();
    }
    return copy.Outcome();
}

}  // namespace zelba
