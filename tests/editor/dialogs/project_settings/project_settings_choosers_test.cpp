// The sound file dialog's filters: the list of the dialog, name by name, in the form the
// file dialog takes.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "editor/dialogs/project_settings/project_settings_choosers.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Each filter is "label (patterns)", and the label itself carries a parenthesised extension list.
// The first entry groups all five kinds, and the rest follow one per kind in the same order.
TEST(ProjectSettingsChoosersTest, TheSoundFiltersOfferAllSoundsFirstThenEachKind)
{
    EXPECT_EQ(SoundFileNameFilters(Edition::kEnglish),
              (QStringList{QStringLiteral("Sound Files (.wav;.mid;.mp2;.mp3;.ogg) (*.wav *.mid *.mp2 *.mp3 *.ogg)"),
                           QStringLiteral("wav Files (.wav) (*.wav)"), QStringLiteral("mid Files (.mid) (*.mid)"),
                           QStringLiteral("mp2 Files (.mp2) (*.mp2)"), QStringLiteral("mp3 Files (.mp3) (*.mp3)"),
                           QStringLiteral("ogg Files (.ogg) (*.ogg)")}));
    const QStringList german = SoundFileNameFilters(Edition::kGerman);
    // The German list has the same six entries; only the labels are translated.
    ASSERT_EQ(german.size(), 6);
    EXPECT_EQ(german[0], QStringLiteral("Sounddateien (.wav;.mid;.mp2;.mp3;.ogg) (*.wav *.mid *.mp2 *.mp3 *.ogg)"));
    EXPECT_EQ(german[5], QStringLiteral("ogg-Dateien (.ogg) (*.ogg)"));
}

// The patterns of a filter "name (pattern pattern)" as the file dialog reads them.
QStringList PatternsOf(const QString& filter)
{
    // Uses the last '(' because the label also contains parentheses. For example, in "wav Files
    // (.wav) (*.wav)" open is 17, and mid takes size − open − 2 characters, which drops the '('
    // and the closing ')' and leaves "*.wav". This assumes the filter ends with ')'.
    const qsizetype open = filter.lastIndexOf(u'(');
    return filter.mid(open + 1, filter.size() - open - 2).split(u' ');
}

bool Matches(const QStringList& patterns, const QString& name)
{
    for (const QString& pattern : patterns) {
        // wildcardToRegularExpression anchors the pattern to the whole name, and the
        // case-insensitive option lets "LOUD.OGG" match "*.ogg".
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                               QRegularExpression::CaseInsensitiveOption)
                .match(name)
                .hasMatch()) {
            return true;
        }
    }
    return false;
}

TEST(ProjectSettingsChoosersTest, EveryKindThePlayerPlaysIsOfferedAmongAllSoundsAndOnItsOwn)
{
    const QStringList filters = SoundFileNameFilters(Edition::kEnglish);
    ASSERT_FALSE(filters.isEmpty());
    // WAV, MIDI, MPEG audio and Ogg Vorbis, by their usual file names.
    for (const char* name : {"tone.wav", "song.mid", "voice.mp2", "music.mp3", "music.ogg", "LOUD.OGG"}) {
        const QString file = QString::fromLatin1(name);
        // Each name must match the combined first filter.
        EXPECT_TRUE(Matches(PatternsOf(filters.front()), file)) << name;
        int own = 0;
        for (qsizetype i = 1; i < filters.size(); ++i) {
            own += Matches(PatternsOf(filters[i]), file) ? 1 : 0;
        }
        // Each name must match exactly one of the per-kind filters, so no kind is missing or
        // repeated.
        EXPECT_EQ(own, 1) << name;
    }
    // A non-sound name must be rejected by the combined filter.
    EXPECT_FALSE(Matches(PatternsOf(filters.front()), QStringLiteral("notes.txt")));
}

TEST(ProjectSettingsChoosersTest, AFilterListEndsAtItsFirstEmptyName)
{
    // The list alternates name and pattern, separated by '|', and stops at the first empty name.
    // After "A|*.a" the empty field ends the list, so B is dropped. ';' between patterns becomes a
    // space.
    EXPECT_EQ(NameFiltersFromList(QStringLiteral("A|*.a||B|*.b||")), QStringList{QStringLiteral("A (*.a)")});
    EXPECT_EQ(NameFiltersFromList(QStringLiteral("A|*.a;*.b")), QStringList{QStringLiteral("A (*.a *.b)")});
    // A name with no pattern after it, or no text at all, gives no filter.
    EXPECT_TRUE(NameFiltersFromList(QStringLiteral("A")).isEmpty());
    EXPECT_TRUE(NameFiltersFromList(QString()).isEmpty());
}

}  // namespace
}  // namespace zelba
