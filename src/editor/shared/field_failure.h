// Why a dialog's OK was refused, the same for every dialog: the control that failed (each
// dialog names its controls with an enum of its own) and the message shown before that
// control takes the focus.
#pragma once

#include <QString>

namespace zelba {

template <typename Control>
struct FieldFailure {
    Control control;
    QString message;

    bool operator==(const FieldFailure&) const = default;
};

}  // namespace zelba
