/*
 * Reads and writes the one integer in section SETTINGS that silences the image-size notice.
 */
#include "editor/document/image_size_notice_setting.h"

#include <QLatin1String>

#include "editor/document/settings_store.h"

namespace zelba {

bool ImageSizeNoticeWanted(const SettingsStore& settings)
{
    // Any stored value other than 0 counts as silenced, not only 1.
    return settings.GetInt(QLatin1String(SettingsStore::kSettings), QLatin1String(kShowImageInfoKey), 0) == 0;
}

void StoreImageSizeNoticeChoice(SettingsStore& settings, bool doNotShowAgain)
{
    settings.PutInt(QLatin1String(SettingsStore::kSettings), QLatin1String(kShowImageInfoKey),
                    doNotShowAgain ? 1 : 0);
}

}  // namespace zelba
