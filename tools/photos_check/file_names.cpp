// SPDX-License-Identifier: MIT
#include "file_names.h"

#include "level_table.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace quillow::photos::check {

namespace {

// Passes the view's length explicitly, so a view that is not null-terminated converts exactly.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Blanks that look like the ASCII one, and characters that show nothing at all.
bool isBlankLike(char32_t c)
{
    // Whitespace of any kind, tabs and line breaks included, plus format characters (category Cf),
    // which draw nothing; both count as blanks in comparison keys and in the blank tally of
    // nameDifference.
    return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format;
}

// Names a blank for the report as its code point plus a word: 0x2009 gives "U+2009 (thin space)",
// and any kind not listed falls to "a blank of another kind".
std::string blankName(char32_t c)
{
    const char* name = nullptr;
    switch (c) {
    case 0x0009: name = "tab"; break;
    case 0x00A0: name = "no-break space"; break;
    case 0x2002: name = "en space"; break;
    case 0x2003: name = "em space"; break;
    case 0x2007: name = "figure space"; break;
    case 0x2009: name = "thin space"; break;
    case 0x200B: name = "zero-width space"; break;
    case 0x202F: name = "narrow no-break space"; break;
    case 0x3000: name = "ideographic space"; break;
    case 0xFEFF: name = "zero-width no-break space"; break;
    default: name = "a blank of another kind"; break;
    }
    char code[16];
    // %04X pads to at least four hex digits; the largest code point, 0x10FFFF, needs eight
    // characters with "U+", well within the buffer.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return std::string(code) + " (" + name + ")";
}

QString withoutBlanks(const QString& text)
{
    QString kept;
    // Works on whole code points, so a character outside the Basic Multilingual Plane is kept or
    // dropped as one, never split into half a surrogate pair.
    for (const char32_t c : text.toUcs4()) {
        if (!isBlankLike(c)) kept += QString::fromUcs4(&c, 1);
    }
    return kept;
}

// Two names a person would read as the same share this key.
QString comparisonKey(std::string_view name)
{
    // Order matters: NFKC first turns full-width letters and compatibility blanks into plain ones,
    // blanks are then dropped, and case folding comes last; e.g. "Level 1.JPEG" becomes
    // "Level1.JPEG", then "level1.jpeg", then "level1.jpg" below.
    QString key = withoutBlanks(fromUtf8(name).normalized(QString::NormalizationForm_KC)).toCaseFolded();
    // Checked after case folding, so ".JPEG" and ".Jpeg" are caught too.
    if (key.endsWith(QStringLiteral(".jpeg"))) {
        key.chop(5);
        key += QStringLiteral(".jpg");
    }
    return key;
}

void splitExtension(const QString& name, QString& stem, QString& extension)
{
    // The last dot splits, and the extension keeps it: "a.b.jpg" gives "a.b" and ".jpg"; a name
    // with no dot is all stem with an empty extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    stem = dot < 0 ? name : name.left(dot);
    extension = dot < 0 ? QString() : name.mid(dot);
}

std::string quoted(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

}  // namespace

std::vector<std::string> expectedFiles()
{
    std::vector<std::string> files;
    // Three pictures per level, plus the two end pictures, the chime and the music, so the vector
    // never reallocates.
    files.reserve(3 * LevelCount + 4);
    for (const Level& level : LevelTable) {
        files.push_back(LeftPicture(level.Name));
        files.push_back(RightPicture(level.Name));
        files.push_back(HintPicture(level.Name));
    }
    files.push_back(LeftPicture(EndName));
    files.push_back(RightPicture(EndName));
    files.emplace_back(SoundFile);
    files.emplace_back(MusicFile);
    return files;
}

std::vector<std::string> nearMisses(std::string_view wanted, const std::vector<std::string>& present)
{
    const QString key = comparisonKey(wanted);
    std::vector<std::string> misses;
    for (const std::string& name : present) {
        // The exact name is skipped, since it is no near miss; sorting gives the same report order
        // whatever order the folder listing came in.
        if (name != wanted && comparisonKey(name) == key) misses.push_back(name);
    }
    std::sort(misses.begin(), misses.end());
    return misses;
}

std::string nameDifference(std::string_view wanted, std::string_view found)
{
    const QString want = fromUtf8(wanted);
    const QString have = fromUtf8(found);
    std::vector<std::string> reasons;

    // Accents kept apart from their letters (as some file systems store
    // names), or single characters that normalization swaps for others,
    // such as the CJK compatibility ideographs.
    if (have.normalized(QString::NormalizationForm_C) != have) {
        // Lists each character whose own NFC form differs, such as a compatibility ideograph; a
        // lone combining accent is already its own NFC form, so when only those are present the
        // list stays empty and the NFD message is used instead.
        std::string replaced;
        for (const char32_t c : have.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            if (one.normalized(QString::NormalizationForm_C) == one) continue;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            replaced += (replaced.empty() ? "" : ", ") + one.toStdString() + " (" + code + ")";
        }
        reasons.push_back(replaced.empty() ? "is in decomposed Unicode form (NFD), not NFC"
                                           : "has characters that Unicode NFC replaces: " + replaced);
    }

    // Blanks: how many, and of which kind.
    const auto wantedBlanks = std::count(want.begin(), want.end(), u' ');
    // ASCII blanks count only in the wanted name but every blank-like character counts in the
    // found one, so a no-break space in place of a space keeps the counts equal and is reported
    // only by its kind.
    qsizetype allBlanks = 0;
    std::vector<char32_t> otherBlanks;
    QString fullWidth;
    QString compatibility;
    for (const char32_t c : have.toUcs4()) {
        if (isBlankLike(c)) {
            ++allBlanks;
            // Each other kind is reported once, however often it occurs.
            if (c != U' ' && std::find(otherBlanks.begin(), otherBlanks.end(), c) == otherBlanks.end()) {
                otherBlanks.push_back(c);
            }
            continue;
        }
        const QString one = QString::fromUcs4(&c, 1);
        // A character is a compatibility character when NFKC changes it beyond what NFC does; the
        // full-width forms of the ASCII characters (U+FF01 to U+FF5E) get their own message, all
        // others share one.
        if (one.normalized(QString::NormalizationForm_KC) == one.normalized(QString::NormalizationForm_C)) continue;
        (c >= 0xFF01 && c <= 0xFF5E ? fullWidth : compatibility) += one;
    }
    for (const char32_t c : otherBlanks) {
        reasons.push_back("has " + blankName(c) + (wantedBlanks > 0 ? " in place of the ASCII blank" : ""));
    }
    // Example: wanted "a b.jpg" and found "ab.jpg" gives `has no blank after "a"`.
    if (allBlanks == 0 && wantedBlanks > 0) {
        reasons.push_back("has no blank after " + quoted(want.left(want.indexOf(u' '))));
    } else if (wantedBlanks == 0 && allBlanks > 0) {
        // Only ASCII blanks are counted here; other kinds were already named one by one above.
        if (otherBlanks.empty()) reasons.push_back(allBlanks == 1 ? "has a blank" : "has " + std::to_string(allBlanks) + " blanks");
    } else if (allBlanks != wantedBlanks) {
        reasons.push_back("has " + std::to_string(allBlanks) + " blanks, not " + std::to_string(wantedBlanks));
    }
    if (!fullWidth.isEmpty()) reasons.push_back("has full-width characters " + quoted(fullWidth));
    if (!compatibility.isEmpty()) reasons.push_back("has compatibility characters " + quoted(compatibility));

    // Letter case and extension, once the forms above are set aside.
    QString wantStem, wantExtension, haveStem, haveExtension;
    // Compared after NFKC and blank removal but before case folding, so what remains is letter
    // case or a different name; e.g. wanted "x.jpg" against found "X.jpeg" yields both the stem
    // and the extension reason.
    splitExtension(withoutBlanks(want.normalized(QString::NormalizationForm_KC)), wantStem, wantExtension);
    splitExtension(withoutBlanks(have.normalized(QString::NormalizationForm_KC)), haveStem, haveExtension);
    if (haveStem != wantStem) reasons.push_back("has " + quoted(haveStem) + ", not " + quoted(wantStem));
    if (haveExtension != wantExtension) {
        reasons.push_back("ends in " + quoted(haveExtension) + ", not " + quoted(wantExtension));
    }

    // Reached when the blanks match in number and kind and the names match without them, so only
    // the blanks' positions differ.
    if (reasons.empty()) reasons.push_back("has its blanks elsewhere");
    std::string text;
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        if (i > 0) text += " and ";
        text += reasons[i];
    }
    return text;
}

std::string missingText(std::string_view wanted, const std::vector<std::string>& present)
{
    std::string text = "missing";
    for (const std::string& miss : nearMisses(wanted, present)) {
        // Example: `missing; found "A.jpg" instead, which has "A", not "a"`; with no near misses
        // the text is just "missing".
        text += "; found \"" + miss + "\" instead, which " + nameDifference(wanted, miss);
    }
    return text;
}

}  // namespace quillow::photos::check
