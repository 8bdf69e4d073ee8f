#include "export/midi_renderer.h"

#include <fluidsynth.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace zelba {
namespace {

// The same fonts, in the same order, as the player's mixer looks for.
const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};
constexpr int kLongestMidiSeconds = 3 * 3600;  // a file that never ends is cut here

struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
struct PlayerDeleter {
    void operator()(fluid_player_t* player) const { delete_fluid_player(player); }
};

}  // namespace

std::string MidiSoundFont()
{
    std::error_code error;
    if (const char* fonts = std::getenv("SDL_SOUNDFONTS"); fonts != nullptr && *fonts != '\0') {
        const std::string list(fonts);
        const std::string first = list.substr(0, list.find(':'));
        if (std::filesystem::is_regular_file(first, error)) {
            return first;
        }
    }
    for (const char* font : kSoundFonts) {
        if (std::filesystem::is_regular_file(font, error)) {
            return font;
        }
    }
    return {};
}

std::optional<std::string> RenderMidiFile(const std::string& path, int rate, std::vector<float>& samples)
{
    const std::string font = MidiSoundFont();
    if (font.empty()) {
        return "no General MIDI sound font is installed (timgm6mb-soundfont) to play " + path;
    }
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
    // Time follows the samples made, not the clock, so rendering runs as fast as it can.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), font.c_str(), 1) == FLUID_FAILED) {
        return "cannot load the sound font " + font;
    }
    std::unique_ptr<fluid_player_t, PlayerDeleter> player(new_fluid_player(synth.get()));
    if (!player || fluid_player_add(player.get(), path.c_str()) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK) {
        return "cannot play the MIDI file " + path;
    }
    constexpr int kBlock = 512;
    const std::size_t longest = static_cast<std::size_t>(rate) * kLongestMidiSeconds * 2;
    // The music ends with its last event; the player does not wait for the notes to fade.
    // (The length in ticks is known once the first block has loaded the file.)
    for (;;) {
        const int total = fluid_player_get_total_ticks(player.get());
        if (fluid_player_get_status(player.get()) != FLUID_PLAYER_PLAYING || samples.size() >= longest ||
            (total > 0 && fluid_player_get_current_tick(player.get()) >= total)) {
            break;
        }
        const std::size_t before = samples.size();
        samples.resize(before + kBlock * 2);
        float* block = samples.data() + before;
        if (fluid_synth_write_float(synth.get(), kBlock, block, 0, 2, block, 1, 2) != FLUID_OK) {
            return "cannot render the MIDI file " + path;
        }
    }
    fluid_player_stop(player.get());
    return std::nullopt;
}

}  // namespace zelba
