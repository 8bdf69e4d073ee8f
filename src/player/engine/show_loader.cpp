/*
 * Loads a show archive into an engine in a fixed order: the loaded flag, the engine's show and the
 * archive are cleared first, so any failure leaves the engine unloaded. The archive is read whole
 * or as its layout plus the description entry, attached to the engine as its picture source, and
 * only then is the description read; the loaded flag is set again only when it was read with a
 * version.
 */
#include "player/engine/show_loader.h"

#include "player/engine/playback_engine.h"
#include "show/show_archive.h"
#include "show/show_description_reader.h"

namespace zelba {

ShowLoadResult LoadShowArchive(const std::string& archivePath, ShowArchive& archive,
                               PlaybackEngine& engine, ArchiveReading reading)
{
    engine.SetLoaded(false);
    engine.ForgetShow();
    archive.Reset();
    if (reading == ArchiveReading::kWhole) {
        if (!archive.Load(archivePath)) {
            return ShowLoadResult::ArchiveUnreadable;
        }
    } else {
        ArchiveFault fault;
        if (!archive.LoadLayout(archivePath, fault)) {
            return ShowLoadResult::ArchiveUnreadable;
        }
        // Only the description's bytes are read now; the pictures' bytes stay in the file until
        // decoded.
        archive.LoadEntry(archive.Find(kShowDescriptionEntry));
    }
    // Attached before the description is checked, so on the two failures below the engine holds
    // the archive while staying unloaded.
    engine.SetArchive(&archive);
    switch (ReadShowDescription(archive, engine.Show())) {
    case ShowDescriptionRead::kMissing:
        return ShowLoadResult::NoShowDescription;
    case ShowDescriptionRead::kNoVersion:
        return ShowLoadResult::NoVersion;
    case ShowDescriptionRead::kRead:
        break;
    }
    engine.SetLoaded(true);
    return ShowLoadResult::Loaded;
}

}  // namespace zelba
