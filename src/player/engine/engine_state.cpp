/*
 * Gives each playback engine state its enumerator's name as a string, which the stream operator
 * also uses.
 */
#include "player/engine/engine_state.h"

namespace zelba {

const char* EngineStateName(EngineState state)
{
    switch (state) {
    case EngineState::Configured: return "Configured";
    case EngineState::Calibrate: return "Calibrate";
    case EngineState::FadeIn: return "FadeIn";
    case EngineState::Hold: return "Hold";
    case EngineState::FadeOut: return "FadeOut";
    case EngineState::Gap: return "Gap";
    case EngineState::TextWait: return "TextWait";
    case EngineState::TextAnimate: return "TextAnimate";
    case EngineState::End: return "End";
    }
    // A value outside the enumerators, such as static_cast<EngineState>(9), gets "unknown".
    return "unknown";
}

}  // namespace zelba
