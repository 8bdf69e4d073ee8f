// The setting that silences the image-size notice after New.
#pragma once

namespace zelba {

class SettingsStore;

// Integer setting in section "SETTINGS": 1 = do not show the notice again.
inline constexpr const char* kShowImageInfoKey = "DI_SHOWIMAGEINFO";

// Whether the notice is still wanted (the setting reads 0, its default).
bool ImageSizeNoticeWanted(const SettingsStore& settings);
// Stores the check box's state (1 checked, 0 not).
void StoreImageSizeNoticeChoice(SettingsStore& settings, bool doNotShowAgain);

}  // namespace zelba
