// Which link targets from a show may be handed to the desktop, and as which address. A
// show is untrusted input, so a link opens only what it shows.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace zelba {

// The URL a link target may open, or nothing when it must not open:
// - http or https with a host and no user-info, where the host written in the target is
//   the host opened: letter case aside for ASCII letters, and a host with other letters
//   only when its IDNA form reads back as exactly the text written ("müller.example"
//   opens, "gººgle.example", which normalises to "google.example", does not);
// - mailto with one address of plain characters (ASCII letters, digits and
//   .!$'*+-^_`{|}~ before the "@", a domain name of ASCII labels after it) and no
//   parameters but one "subject" and one "body", whose values are percent-encoded and
//   hold no control character once decoded.
// Text with blanks or control characters never opens, nor text starting with "-" (it
// would read as an option to the opener).
std::optional<QUrl> SafeLinkUrl(const QString& target);

}  // namespace zelba
