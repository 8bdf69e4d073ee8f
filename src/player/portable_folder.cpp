/*
 * Locates what a portable player brings along. The program's folder comes from the /proc/self/exe
 * link. The plugin folder is used only when it exists as a directory beneath it. The sound font is
 * chosen in turn from the user's setting, the bundled font and the system fonts.
 */
#include "player/portable_folder.h"

#include <filesystem>
#include <system_error>

#include "show/portable_player_layout.h"

namespace zelba {
namespace {

const char* const kSystemSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                         "/usr/share/sounds/sf2/default-GM.sf2"};

}  // namespace

std::string RunningProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // The error_code overload reports failure instead of throwing. Any failure gives an empty
    // folder, which BundledPluginFolder and SoundFontToUse treat as having no portable folder.
    return error ? std::string() : program.parent_path().string();
}

std::string BundledPluginFolder(const std::string& programFolder)
{
    if (programFolder.empty()) {
        return {};
    }
    const std::string folder = programFolder + '/' + kPlayerPluginFolder;
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? folder : std::string();
}

std::string SoundFontToUse(const char* userFonts, const std::string& programFolder,
                           const std::function<bool(const std::string&)>& isFile)
{
    if (userFonts != nullptr && *userFonts != '\0') {
        return userFonts;
    }
    if (!programFolder.empty()) {
        const std::string bundled = programFolder + '/' + kPlayerSoundFont;
        if (isFile(bundled)) {
            return bundled;
        }
    }
    for (const char* font : kSystemSoundFonts) {
        if (isFile(font)) {
            return font;
        }
    }
    return {};
}

}  // namespace zelba
