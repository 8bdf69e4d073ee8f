#include "show/description_read_back.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

#include "show/profile_text.h"
#include "show/show_model.h"
#include "show/windows1252.h"

namespace zelba {
namespace {

// One "KEY=value" line of the text, under the section it stands in.
struct WrittenLine {
    std::string section;  // upper case, as written
    std::string key;
    std::string value;
};

std::vector<WrittenLine> LinesOf(std::string_view text)
{
    std::vector<WrittenLine> lines;
    std::string section;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = UpperCase1252(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            lines.push_back({section, UpperCase1252(line.substr(0, equals)), std::string(line.substr(equals + 1))});
        }
    }
    return lines;
}

// A field that read back otherwise, by the key it was written under.
struct Victim {
    std::string section;
    std::string key;
};

std::string SheetSection(int sheet)
{
    char name[16];
    std::snprintf(name, sizeof name, "SHEET%02d", sheet);
    return name;
}

std::string TextKey(int text, std::string_view field)
{
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "TEXT%02d_", text);
    return std::string(prefix).append(field);
}

// A text field reads back when equal, or when written empty and read as its default.
bool SameText(const std::string& written, const std::string& read, std::string_view readDefault = {})
{
    return written == read || (written.empty() && read == readDefault);
}

bool SameColour(Colour written, Colour read)
{
    return (written & 0xFFFFFFu) == (read & 0xFFFFFFu);
}

void CompareShowWide(const ShowModel& w, const ShowModel& r, std::vector<Victim>& victims)
{
    const auto check = [&victims](bool same, const char* section, std::string key) {
        if (!same) {
            victims.push_back({section, std::move(key)});
        }
    };
    check(SameText(w.version, r.version), "SHOW", "VERSION");
    check(std::clamp(w.windowWidth, ShowModel::kMinWindowWidth, ShowModel::kMaxWindowWidth) == r.windowWidth,
          "WINDOW", "WIDTH");
    check(std::clamp(w.windowHeight, ShowModel::kMinWindowHeight, ShowModel::kMaxWindowHeight) == r.windowHeight,
          "WINDOW", "HEIGHT");
    check(SameColour(w.backgroundColour, r.backgroundColour), "BACKGROUND", "COLOR");
    check(SameText(w.soundFile, r.soundFile), "SOUND", "FILE");
    check(w.termination == r.termination, "TERMINATION", "AUTOEXIT");
    check(w.loop == r.loop, "TERMINATION", "LOOP");
    check(w.contactEnabled == r.contactEnabled, "CONTACT", "ENABLE");
    for (std::size_t i = 0; i < w.contactLines.size(); ++i) {
        check(SameText(w.contactLines[i], r.contactLines[i]), "CONTACT", "LINE" + std::to_string(i + 1));
    }
    check(SameText(w.contactInternet, r.contactInternet), "CONTACT", "INTERNET");
    check(SameText(w.contactEmail, r.contactEmail), "CONTACT", "EMAIL");
}

void CompareSheet(int n, const SheetRecord& w, const SheetRecord& r, std::vector<Victim>& victims)
{
    const std::string section = SheetSection(n);
    const auto check = [&](bool same, std::string key) {
        if (!same) {
            victims.push_back({section, std::move(key)});
        }
    };
    check(w.imageFile == r.imageFile, "IMAGE-FILE");
    if (w.imageFile.empty()) {
        return;  // not written: nothing else of it is read
    }
    check(w.fadeIn.Index() == r.fadeIn.Index(), "FADE_IN");
    check(w.fadeOut.Index() == r.fadeOut.Index(), "FADE_OUT");
    check(w.delay == r.delay, "DELAY");
    check(w.fadeSpeed == r.fadeSpeed, "FADESPEED");
    for (int m = 0; m < kTextsPerSheet; ++m) {
        const TextRecord& wt = w.texts[static_cast<std::size_t>(m)];
        const TextRecord& rt = r.texts[static_cast<std::size_t>(m)];
        check(wt.x == rt.x, TextKey(m, "X"));
        check(wt.y == rt.y, TextKey(m, "Y"));
        check(SameText(wt.text, rt.text), TextKey(m, "TEXT"));
        check(SameText(wt.fontName, rt.fontName, "ARIAL"), TextKey(m, "FONTNAME"));
        check(wt.fontSize == rt.fontSize, TextKey(m, "FONTSIZE"));
        check(SameText(wt.fontWeight, rt.fontWeight, "BOLD"), TextKey(m, "FONTWEIGHT"));
        check(wt.italic == rt.italic, TextKey(m, "ITALIC"));
        check(wt.underline == rt.underline, TextKey(m, "UNDERLINE"));
        check(SameColour(wt.colour, rt.colour), TextKey(m, "COLOR"));
        check(wt.effect == rt.effect, TextKey(m, "EFFECT"));
        check(wt.delay == rt.delay, TextKey(m, "DELAY"));
        check(wt.animation.Index() == rt.animation.Index(), TextKey(m, "ANIMATION"));
    }
}

// The line whose value makes `victim` read otherwise: the first of its section that holds
// the victim's "KEY=" before the victim's own line (where the reader stops looking), or
// else the victim's own line.
std::optional<std::size_t> Culprit(const std::vector<WrittenLine>& lines, const Victim& victim, bool& holdsKey)
{
    const std::string pattern = victim.key + "=";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const WrittenLine& line = lines[i];
        if (line.section != victim.section) {
            continue;
        }
        if (line.key == victim.key) {
            holdsKey = false;
            return i;
        }
        if (UpperCase1252(line.value).find(pattern) != std::string::npos) {
            holdsKey = true;
            return i;
        }
    }
    return std::nullopt;
}

MisreadField Describe(const WrittenLine& line, bool holdsKey, const std::string& heldKey)
{
    MisreadField field;
    field.section = line.section;
    field.key = line.key;
    field.field = line.key;
    field.value = line.value;
    if (line.section.starts_with("SHEET") && line.section.size() == 7) {
        field.sheet = std::stoi(line.section.substr(5));
        if (line.key.starts_with("TEXT") && line.key.size() > 7 && line.key[6] == '_') {
            field.text = std::stoi(line.key.substr(4, 2));
            field.field = line.key.substr(7);
        }
    }
    if (holdsKey) {
        field.reason = MisreadReason::kHoldsKey;
        field.heldKey = heldKey;
    } else {
        field.reason = line.value.size() > kLongestTextValue ? MisreadReason::kTooLong
                                                                         : MisreadReason::kChanged;
    }
    return field;
}

// The sections the show reads: the show-wide ones and SHEET00 to SHEET19.
bool IsShowSection(const std::string& section)
{
    static const std::set<std::string> kShowWide = {"SHOW", "BACKGROUND", "WINDOW", "SOUND", "TERMINATION", "CONTACT"};
    if (kShowWide.count(section) != 0) {
        return true;
    }
    for (int n = 0; n < kSheetCount; ++n) {
        if (section == SheetSection(n)) {
            return true;
        }
    }
    return false;
}

// A control character the text does not hold, or 0 when it holds them all.
char UnusedMark(std::string_view text)
{
    for (char mark = 1; mark < ' '; ++mark) {
        if (mark != '\t' && mark != '\n' && mark != '\r' && text.find(mark) == std::string_view::npos) {
            return mark;
        }
    }
    return 0;
}

// The text with every "=" after a line's first one turned into `mark`: read, it gives the
// show its lines say, with no key found inside a value.
std::string WithoutKeysInValues(std::string_view text, char mark)
{
    std::string result(text);
    std::size_t lineStart = 0;
    while (lineStart < result.size()) {
        std::size_t lineEnd = result.find("\r\n", lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = result.size();
        }
        const std::size_t equals = result.find('=', lineStart);
        if (result[lineStart] != '[' && equals < lineEnd) {
            std::replace(result.begin() + static_cast<std::ptrdiff_t>(equals) + 1,
                         result.begin() + static_cast<std::ptrdiff_t>(lineEnd), '=', mark);
        }
        lineStart = lineEnd + 2;
    }
    return result;
}

void RestoreEquals(std::string& value, char mark)
{
    std::replace(value.begin(), value.end(), mark, '=');
}

void RestoreEquals(ShowModel& show, char mark)
{
    RestoreEquals(show.version, mark);
    RestoreEquals(show.soundFile, mark);
    for (std::string& line : show.contactLines) {
        RestoreEquals(line, mark);
    }
    RestoreEquals(show.contactInternet, mark);
    RestoreEquals(show.contactEmail, mark);
    for (SheetRecord& sheet : show.sheets) {
        RestoreEquals(sheet.imageFile, mark);
        for (TextRecord& text : sheet.texts) {
            RestoreEquals(text.text, mark);
            RestoreEquals(text.fontName, mark);
            RestoreEquals(text.fontWeight, mark);
        }
    }
}

}  // namespace

std::optional<MisreadField> FindMisreadStoredField(const char* text, std::size_t length)
{
    // The reader stops at the first zero byte (an archive pads its blocks with them).
    const std::string copy(text, std::find(text, text + length, '\0'));
    const std::vector<WrittenLine> lines = LinesOf(copy);
    ProfileText reader;
    reader.Begin("ZELBA.INI", false, copy.c_str(), copy.size() + 1);
    // Every key that has a line of its own reads back as that line says.
    std::set<std::pair<std::string, std::string>> seen;
    for (const WrittenLine& line : lines) {
        if (!IsShowSection(line.section) || !seen.emplace(line.section, line.key).second) {
            continue;  // a later line of the same key is never read
        }
        if (line.value.size() <= kLongestTextValue && reader.GetString(line.section, line.key, "") == line.value) {
            continue;
        }
        bool holdsKey = false;
        const std::optional<std::size_t> culprit = Culprit(lines, {line.section, line.key}, holdsKey);
        return Describe(lines[culprit.value_or(0)], holdsKey, line.key);
    }
    // A key set inside a value that has no line of its own: the show the lines say is
    // read from the text with no "=" inside a value.
    const char mark = UnusedMark(copy);
    if (mark == 0) {
        return std::nullopt;
    }
    const std::string plain = WithoutKeysInValues(copy, mark);
    ShowModel written;
    written.Read("ZELBA.INI", plain.c_str(), plain.size() + 1);
    RestoreEquals(written, mark);
    return FindMisreadField(written, copy.c_str(), copy.size());
}

std::optional<MisreadField> FindMisreadField(const ShowModel& written, const char* text, std::size_t length)
{
    // The reader never counts the buffer's last byte: it is given the terminating zero.
    const std::string copy(text, length);
    ShowModel readBack;
    readBack.Read("ZELBA.INI", copy.c_str(), copy.size() + 1);

    std::vector<Victim> victims;
    CompareShowWide(written, readBack, victims);
    for (int n = 0; n < kSheetCount; ++n) {
        CompareSheet(n, written.sheets[static_cast<std::size_t>(n)], readBack.sheets[static_cast<std::size_t>(n)],
                     victims);
    }
    if (victims.empty()) {
        return std::nullopt;
    }
    const std::vector<WrittenLine> lines = LinesOf(copy);
    std::optional<std::size_t> first;
    bool firstHoldsKey = false;
    std::string heldKey;
    for (const Victim& victim : victims) {
        bool holdsKey = false;
        const std::optional<std::size_t> culprit = Culprit(lines, victim, holdsKey);
        if (culprit && (!first || *culprit < *first)) {
            first = culprit;
            firstHoldsKey = holdsKey;
            heldKey = victim.key;
        }
    }
    if (!first) {
        // A field whose line is missing altogether: name the field itself.
        return Describe({victims.front().section, victims.front().key, {}}, false, {});
    }
    return Describe(lines[*first], firstHoldsKey, heldKey);
}

}  // namespace zelba
