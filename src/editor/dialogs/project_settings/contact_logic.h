// The rules of the contact dialog, apart from its window: a project without contact lines
// is offered the lines the author last confirmed in any project, and OK remembers the
// lines for the next one in the settings store's "CONTACTINFO" section.
#pragma once

#include "editor/document/project_settings_fields.h"

namespace zelba {

class SettingsStore;

class ContactLogic {
public:
    explicit ContactLogic(SettingsStore& store) : store_(store) {}

    // What the dialog shows for `given`: when all six lines are empty, the six lines, the
    // e-mail and the web address come from the store (each empty when missing); the
    // display flag is always the given one.
    ContactFields OpeningFields(const ContactFields& given) const;
    // OK: the eight texts are remembered in the store.
    void Accept(const ContactFields& confirmed);

private:
    SettingsStore& store_;
};

}  // namespace zelba
