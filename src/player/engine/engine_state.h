// The eight states of the playback engine, with the numbers the engine reports.
#pragma once

#include <ostream>

namespace zelba {

enum class EngineState : int {
    Configured = 0,   // configured, not yet rewound
    Calibrate = 1,    // sheet 0 shown still while the tick interval is measured
    FadeIn = 2,       // fade-in of the current sheet
    Hold = 3,         // the complete sheet is held for its display time
    FadeOut = 4,      // fade-out of the current sheet
    Gap = 5,          // background shown between two sheets
    TextWait = 6,     // waiting for the current text's delay
    TextAnimate = 7,  // the current text is appearing
    End = 8,          // after the last sheet: loop, or wait for the end rule
};

// The state's name as written above ("FadeIn"), for messages and test output.
const char* EngineStateName(EngineState state);

inline std::ostream& operator<<(std::ostream& out, EngineState state)
{
    return out << EngineStateName(state);
}

}  // namespace zelba
