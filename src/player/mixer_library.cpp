/*
 * Loads SDL_mixer at run time with dlopen and looks up every function the player calls into one
 * static table of pointers. Get does the loading once under std::call_once, so callers that race
 * on the first call all wait for that one result. Every later call returns the same table, or
 * nullptr.
 */
#include "player/mixer_library.h"

#include <dlfcn.h>

#include <mutex>

namespace zelba {

namespace {

template <typename Function>
bool Bind(void* library, const char* name, Function& function)
{
    // Stores whatever dlsym finds, null included, and tells whether the name resolved, so the &&
    // chain below stops at the first missing function.
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get()
{
    static MixerLibrary mixer;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // RTLD_NOW resolves every symbol at load time, so unresolved dependencies fail here rather
        // than at a later call; RTLD_LOCAL keeps the mixer's symbols out of the global namespace.
        void* library = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return;
        }
        // SDL's own functions are found through the mixer's dependencies.
        loaded = Bind(library, "SDL_InitSubSystem", mixer.InitSubSystem) &&
                 Bind(library, "SDL_QuitSubSystem", mixer.QuitSubSystem) &&
                 Bind(library, "SDL_RWFromFP", mixer.RWFromFP) &&
                 Bind(library, "Mix_SetSoundFonts", mixer.SetSoundFonts) &&
                 Bind(library, "Mix_Init", mixer.Init) && Bind(library, "Mix_Quit", mixer.Quit) &&
                 Bind(library, "Mix_OpenAudio", mixer.OpenAudio) &&
                 Bind(library, "Mix_CloseAudio", mixer.CloseAudio) &&
                 Bind(library, "Mix_HookMusicFinished", mixer.HookMusicFinished) &&
                 Bind(library, "Mix_ChannelFinished", mixer.ChannelFinished) &&
                 Bind(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW) &&
                 Bind(library, "Mix_LoadMUSType_RW", mixer.LoadMUSType_RW) &&
                 Bind(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed) &&
                 Bind(library, "Mix_PlayMusic", mixer.PlayMusic) &&
                 Bind(library, "Mix_HaltMusic", mixer.HaltMusic) &&
                 Bind(library, "Mix_HaltChannel", mixer.HaltChannel) &&
                 Bind(library, "Mix_FreeMusic", mixer.FreeMusic) &&
                 Bind(library, "Mix_FreeChunk", mixer.FreeChunk);
    });
    // If any bind fails, loaded stays false, so callers never get a table with missing pointers.
    return loaded ? &mixer : nullptr;
}

}  // namespace zelba
