// The show-wide values the project settings and contact dialogs collect, in the order the
// dialogs exchange them, with the defaults of a new project.
#pragma once

#include <QString>

#include <array>

#include "show/colour.h"

namespace zelba {

// How the show ends; the values are those stored as [TERMINATION] AUTOEXIT.
enum class Termination : int {
    kAfterLastImage = 0,
    kWhenSoundIsOver = 1,
    kByUser = 2,
};

// Whether the show repeats; the values are those stored as [TERMINATION] LOOP.
enum class Loop : int {
    kOnce = 0,
    kEndless = 1,
};

// The author's contact lines and whether the player offers them in its pop-up menu.
struct ContactFields {
    std::array<QString, 6> lines;  // LINE1 to LINE6
    QString email;
    QString internet;
    bool display = true;

    bool operator==(const ContactFields&) const = default;
};

struct ProjectSettingsFields {
    int windowHeight = 480;  // 30..480 pixels
    int windowWidth = 640;   // 40..640 pixels
    QString projectFolder;
    QString sound;           // a path, or for an open project its name in the project folder
    Termination termination = Termination::kByUser;
    Loop loop = Loop::kOnce;
    Colour backgroundColour = 0;
    // An open project is edited: its folder cannot change.
    bool existingProject = false;
    ContactFields contact;

    bool operator==(const ProjectSettingsFields&) const = default;
};

}  // namespace zelba
