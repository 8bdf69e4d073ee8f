#include "player/engine/show_loader.h"

#include "player/engine/playback_engine.h"
#include "show/show_archive.h"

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
    std::uint32_t size = 0;
    const std::uint8_t* data = archive.GetData(kShowDescriptionEntry, size);
    if (data == nullptr || size == 0) {
        return ShowLoadResult::NoShowDescription;
    }
    // The entry name only has to be non-empty; the archive path names the show.
    const std::string entryName = archivePath.empty() ? std::string(kDefaultArchiveName) : archivePath;
    engine.Show().Read(entryName, data, size);
    const bool loaded = !engine.Show().version.empty();
    engine.SetLoaded(loaded);
    return loaded ? ShowLoadResult::Loaded : ShowLoadResult::NoVersion;
}

}  // namespace zelba
