// The show-wide values of a show (window, background, sound, termination, contact) taken
// out of the model as one value: what a project settings step changes and gives back.
// The model keeps the only live copy; this is a snapshot.
#pragma once

#include <array>
#include <string>

#include "show/colour.h"
#include "show/show_model.h"

namespace zelba {

struct ShowWideValues {
    int windowWidth = 640;
    int windowHeight = 480;
    int termination = 2;  // by the user
    int loop = 0;
    Colour backgroundColour = 0;
    std::string soundFile;
    std::array<std::string, 6> contactLines;
    std::string contactEmail;
    std::string contactInternet;
    int contactEnabled = 1;

    static ShowWideValues Of(const ShowModel& show);
    void PutInto(ShowModel& show) const;

    bool operator==(const ShowWideValues&) const = default;
};

// Brings values read from a show description into the editor's ranges: a termination
// beyond those the editor offers becomes "by the user", any loop other than 0 endless,
// and the texts pass through the editor's own text form, as they would through its
// dialogs.
void NormaliseShowWideValues(ShowModel& show);

}  // namespace zelba
