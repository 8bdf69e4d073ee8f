#include "player/engine/show_loader.h"

#include "player/engine/playback_engine.h"
#include "show/show_archive.h"
#include "show/show_description_reader.h"

namespace zelba {

ShowLoadResult LoadShowArchive(const std::string& archivePath, ShowArchive& archive,
                               PlaybackEngine& engine)
{
    engine.SetLoaded(false);
    archive.Reset();
    if (!archive.Load(archivePath)) {
        return ShowLoadResult::ArchiveUnreadable;
    }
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
