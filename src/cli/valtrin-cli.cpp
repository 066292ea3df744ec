// SPDX-License-Identifier: GPL-3.0-or-later
// valtrin-cli: the cipher, the frequency count and the breaker on the command
// line. UTF-8 (or Windows-1252) in, UTF-8 out; messages in German.
#include <cctype>
#include <clocale>
#include <cstdio>
#include <new>
#include <string>

#include "InstalledWordList.h"
#include "Io.h"
#include "Options.h"
#include "analysis/Breaker.h"
#include "analysis/Frequency.h"
#include "cipher/Encoding.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;
using namespace valtrin::cli;

namespace {

// How much of the input (characters) the breaker reads at most.
constexpr std::size_t kBreakHead = 1 << 20;

using Run = void (*)(const Arguments&, Input&, Output&);

// One row of kCommands: commandOf picks it by name and checks the given options against its two
// masks, help() prints its texts, and main calls run.
struct Command {
    const char* name;
    const char* synopsis;  // options and operands after the name
    const char* help;      // what it does, one or two lines
    unsigned options;      // the options it takes, besides --encoding
    // Bits that must also appear in Arguments::given, 0 for none. chiffrieren has options kKeyword
    // | kPosition = 3 and required kKeyword = 1, so -k alone passes and -p alone is refused.
    unsigned required;
    Run run;
};

// Declared ahead because argumentText needs it and the definition stands further down.
InputEncoding encodingOf(const Arguments& a);

// An option's value read by the rule the input is read by: UTF-8, and from
// its first byte that is no UTF-8 on Windows-1252; or as --encoding says.
std::string argumentText(const std::string& bytes, const Arguments& a, Option option)
{
    const InputEncoding encoding = encodingOf(a);
    // The program's text is Windows-1252 already, so these bytes need no conversion.
    if (encoding == InputEncoding::Cp1252)
        return bytes;
    Utf8Reader reader = ReaderFor(encoding);
    std::string text;
    reader.read(bytes, text);
    reader.finish(text);
    // Asked after finish, when the reader has been given the whole value. A refused value counts
    // as wrong use and ends with exit code 2.
    if (const auto at = reader.refusedAt())
        throw UsageError{NotUtf8("Der Wert von " + OptionName(option), *at)};
    return text;
}

// Needs a.keyword to be set, since it is dereferenced without a test: commandOf guarantees that
// for commands whose row requires kKeyword. The position is converted first, so a bad position is
// reported before a bad keyword.
Alphabet rowOf(const Arguments& a)
{
    const std::int32_t position = a.position ? StrToInt(argumentText(*a.position, a, kPosition)) : 0;
    return BuildCipherAlphabet(PrepareKeyword(argumentText(*a.keyword, a, kKeyword)), position);
}

// Letters of each piece through a substitution, written in groups of five.
template <class Letters, class Substitute>
void streamGroups(Input& in, Output& out, Letters letters, Substitute substitute)
{
    // One object for the whole input, because the count must outlive a piece: after a piece of
    // seven letters, "ABCDE FG", the next piece first adds three letters to the open group. Inside
    // the loop, every piece would start a new group.
    FiveGroups groups;
    std::string piece, grouped;
    while (in.next(piece)) {
        // append adds to the end of its target, so without clearing, earlier pieces would be
        // written again.
        grouped.clear();
        groups.append(substitute(letters(piece)), grouped);
        out.writeAnsi(grouped);
    }
    // Written after the last piece only; input without letters gives just this line break.
    out.write("\n");
}

void encrypt(const Arguments& a, Input& in, Output& out)
{
    // The row is built before the first piece is read, so a bad keyword or position fails before
    // anything is written.
    const Alphabet row = rowOf(a);
    streamGroups(in, out, PlainLettersOf, [&row](const std::string& l) { return SubstituteLetters(l, row); });
}

// Mirrors encrypt, but with the ciphertext's letter rule: digits and umlauts are dropped here, not
// spelled out.
void decrypt(const Arguments& a, Input& in, Output& out)
{
    const Alphabet row = rowOf(a);
    streamGroups(in, out, CipherLettersOf, [&row](const std::string& l) { return InverseSubstituteLetters(l, row); });
}

// Counts piece by piece and adds up. Both letter rules look at single characters, so it makes no
// difference where the input is split.
void frequencies(const Arguments& a, Input& in, Output& out)
{
    // The braces set all 26 counts to zero; the loop below only adds.
    Counts counts{};
    std::string piece;
    while (in.next(piece)) {
        const Counts c = CountLetters(a.plaintext ? PlainLettersOf(piece) : CipherLettersOf(piece));
        for (int k = 0; k < 26; ++k)
            counts[k] += c[k];
    }
    std::int64_t total = 0;
    // The shares refer to counted letters, not to characters read. Without any letters the total
    // stays 0, and the 26 lines are still written.
    for (auto c : counts)
        total += c;
    const Ranking r = RankLetters(counts);
    // Follows the user's locale, which main has set. The copy is needed because later locale calls
    // may overwrite what localeconv points to.
    const std::string separator = std::localeconv()->decimal_point;
    for (int k = 0; k < 26; ++k)
        out.writeAnsi(std::string(1, r.letters[k]) + '\t' + std::to_string(r.counts[k]) + '\t'
                      + PercentLine(r.counts[k], total, separator) + '\n');
}

// These strings are the values of "name" in the JSON output, so changing one changes what readers
// of that output see.
const char* nameKind(RowName name)
{
    switch (name) {
    case RowName::Shift: return "shift";
    case RowName::ListedWord: return "word";
    case RowName::TwoWords: return "two_words";
    case RowName::Letters: return "letters";
    case RowName::None: break;
    }
    return "none";
}

// A JSON string of Windows-1252 text: UTF-8, with quotes, backslashes and
// control characters escaped.
std::string jsonEscaped(std::string_view ansi)
{
    std::string out;
    // Escaping byte by byte works after the conversion because the bytes of a multi-byte UTF-8
    // character are all 0x80 or above. The unsigned type matters: as negative values they would
    // pass the test for control characters.
    for (unsigned char c : AnsiToUtf8(ansi)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Keyword and position are null when there is none: no keyword (a shift has
// a position but no keyword), no keyword form, nothing broken. The plaintext
// comes first and is written as it streams (see crack).
std::string jsonAfterPlaintext(const BreakResult& r)
{
    // Guards each access to r.keyword below. An empty keyword at position 3 gives "keyword": null
    // and "position": 3.
    const bool named = r.cipherLetters > 0 && r.keyword;
    // The first quote closes the plaintext string that crack opened, so this must follow the last
    // piece of plaintext.
    std::string out = "\", \"alphabet\": \"" + std::string(r.row.begin(), r.row.end()) + "\"";
    out += ", \"keyword\": " + (named && !r.keyword->keyword.empty() ? "\"" + r.keyword->keyword + "\"" : std::string("null"));
    out += ", \"position\": " + (named ? std::to_string(r.keyword->position) : std::string("null"));
    out += std::string(", \"name\": \"") + nameKind(r.name) + "\"";
    out += std::string(", \"word_divided\": ") + (r.wordDivided ? "true" : "false");
    out += std::string(", \"confident\": ") + (r.confident ? "true" : "false");
    out += std::string(", \"far_from_german\": ") + (r.farFromGerman ? "true" : "false") + "}\n";
    return out;
}

// Takes Windows-1252 and converts it, so callers write umlauts as \x escapes; a UTF-8 literal
// would be converted twice.
void report(const std::string& line) { std::fputs(("valtrin-cli: " + AnsiToUtf8(line) + "\n").c_str(), stderr); }

void crack(const Arguments& a, Input& in, Output& out)
{
    BreakOptions options;
    options.wordList = &InstalledWordList;
    // Checked before any input is read. With neither option, the layout keeps the default of
    // BreakOptions.
    if (a.groups && a.words)
        throw UsageError{"--gruppen und --woerter schließen einander aus."};
    if (a.groups || a.words)
        options.layout = a.words ? Layout::Words : Layout::Groups;
    // The breaker reads the start of a long text (it samples anyway); the
    // rest is decrypted as it comes, so that any size of input is broken in
    // bounded memory.
    std::string head, piece;
    bool more = true;
    // The size is tested first, so a full head leaves more true and no piece is fetched and lost.
    // Pieces are added whole, so head can end up longer than kBreakHead.
    while (head.size() < kBreakHead && (more = in.next(piece)))
        head += piece;
    const BreakResult r = BreakCipher(head, options);
    if (const std::string problem = TakeWordListProblem(); !problem.empty())
        std::fputs(("valtrin-cli: " + problem + "\n").c_str(), stderr);
    ShownPlaintextStream shown(r);
    std::string plain;
    bool endsInLine = false;
    // Both the head and the later pieces go through here, in input order; shown and endsInLine
    // carry over from call to call.
    const auto emit = [&](std::string_view cipherPiece) {
        plain.clear();
        // JSON gives the letters of a text in groups without the groups.
        if (a.json && !r.wordDivided)
            plain = InverseSubstituteLetters(CipherLettersOf(cipherPiece), r.row);
        else
            shown.append(cipherPiece, plain);
        // A piece that yields no text leaves the flag as it was, so it still describes the last
        // character written.
        if (!plain.empty())
            endsInLine = plain.back() == '\n';
        // Pieces can be escaped separately: plain has one byte per character, so none is cut in
        // two.
        if (a.json)
            out.write(jsonEscaped(plain));
        else
            out.writeAnsi(plain);
    };
    if (a.json)
        out.write("{\"plaintext\": \"");
    emit(head);
    head = std::string();
    // When the head already held the whole input, more is false and next is not called again.
    while (more && (more = in.next(piece)))
        emit(piece);
    // The object carries the keyword, position and judgement itself, so the reports below are left
    // out.
    if (a.json) {
        out.write(jsonAfterPlaintext(r));
        return;
    }
    if (!endsInLine)
        out.write("\n");
    // Only the text goes to standard output, so that a pipe gets just that.
    if (r.cipherLetters == 0) {
        // A \x escape takes in every hex digit that follows; here it ends because l is none.
        report("Der Geheimtext enth\xE4lt keine Buchstaben.");
        return;
    }
    if (r.keyword)
        report("Schl\xFCsselwort: " + (r.keyword->keyword.empty() ? std::string("(leer)") : r.keyword->keyword)
               + " an Stelle " + std::to_string(r.keyword->position));
    else
        report("Das Geheimalphabet hat keine Schl\xFCsselwort-Form: " + std::string(r.row.begin(), r.row.end()));
    if (const std::string judgement = BreakJudgement(r); !judgement.empty())
        report(judgement);
}

// help() lists the commands in this order. A new option bit must also be added to the list in
// commandOf, or it is not checked.
const Command kCommands[] = {
    {"chiffrieren", "-k SCHLÜSSELWORT [-p STELLE] [DATEI]",
     "Klartext normalisieren und chiffrieren; gibt den Geheimtext in Fünfergruppen aus.",
     kKeyword | kPosition, kKeyword, encrypt},
    {"dechiffrieren", "-k SCHLÜSSELWORT [-p STELLE] [DATEI]",
     "Geheimtext normalisieren und dechiffrieren; gibt den Klartext in Fünfergruppen aus.",
     kKeyword | kPosition, kKeyword, decrypt},
    {"haeufigkeit", "[--klartext] [DATEI]",
     "Buchstaben A bis Z nach fallender Häufigkeit, mit Anzahl und Anteil; gezählt nach der\n"
     "      Regel des Geheimtexts (nur A bis Z), mit --klartext nach der des Klartexts\n"
     "      (Umlaute und ß ausgeschrieben, Ziffern als Zahlwörter).",
     kPlaintext, 0, frequencies},
    {"knacken", "[--json] [--gruppen|--woerter] [DATEI]",
     "Geheimtext ohne Schlüssel knacken; gibt den Klartext aus und Schlüsselwort und Stelle auf\n"
     "      der Standardfehlerausgabe. Ein in Wörter geteilter Geheimtext (mit Leerzeichen und\n"
     "      Satzzeichen, nicht in Gruppen gleicher Länge wie Fünfergruppen) wird Wort für Wort\n"
     "      gelesen, und der Klartext behält seine Form. Mit --json ein Objekt mit plaintext,\n"
     "      alphabet, keyword, position, name, word_divided, confident und far_from_german.",
     kJson | kGroups | kWords, 0, crack},
};

std::string help()
{
    std::string text =
        "Aufruf: valtrin-cli BEFEHL [OPTIONEN] [DATEI]\n"
        "\n"
        "Schlüsselwort-Chiffre von Valtrin-Chiffre. Liest DATEI oder, ohne DATEI oder mit -,\n"
        "die Standardeingabe und schreibt das Ergebnis auf die Standardausgabe. Die Eingabe ist\n"
        "UTF-8; ist sie es nicht, wird sie als Windows-1252 gelesen (mit einem Hinweis).\n"
        "\n"
        "Befehle:\n";
    // Command lines come from the table, so they follow it by themselves; the option lines below
    // are kept by hand. Continuation lines in the table carry the same six blanks as the indent
    // added here.
    for (const Command& c : kCommands)
        text += std::string("  ") + c.name + " " + c.synopsis + "\n      " + c.help + "\n";
    text +=
        "\n"
        "Optionen:\n"
        "  -k, --schluessel SCHLÜSSELWORT   das Schlüsselwort (darf leer sein)\n"
        "  -p, --stelle STELLE              die Stelle, eine ganze Zahl (ohne Angabe 0;\n"
        "                                   26 wirkt wie 0, -1 wie 25)\n"
        "  --klartext                       haeufigkeit nach der Regel des Klartexts\n"
        "  --json                           Ausgabe von knacken als JSON\n"
        "  --gruppen                        knacken liest den Geheimtext als Fünfergruppen\n"
        "  --woerter                        knacken liest den Geheimtext als in Wörter geteilt\n"
        "  --encoding utf-8|cp1252          die Kodierung der Eingabe (und von -k, -p) vorgeben;\n"
        "                                   utf-8: was kein UTF-8 ist, ist ein Fehler\n"
        "  --                               beendet die Optionen\n"
        "  -h, --help                       diese Hilfe\n"
        "  --version                        die Version\n"
        "\n"
        "Rückgabewert: 0 bei Erfolg, 1 wenn die Eingabe nicht gelesen oder die Ausgabe nicht\n"
        "geschrieben werden kann, 2 bei falschem Aufruf.\n";
    return text;
}

// Case does not matter: "UTF-8" and "utf8" are the same. The error message quotes the value as
// typed.
InputEncoding encodingOf(const Arguments& a)
{
    if (!a.encoding)
        return InputEncoding::Detect;
    std::string e = *a.encoding;
    // tolower is undefined for negative values, hence the cast to unsigned char.
    for (char& c : e)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (e == "utf-8" || e == "utf8")
        return InputEncoding::Utf8;
    if (e == "cp1252" || e == "windows-1252")
        return InputEncoding::Cp1252;
    throw UsageError{"Unbekannte Kodierung '" + *a.encoding + "'; erlaubt sind utf-8 und cp1252."};
}

// The result refers into kCommands, so it stays valid for the whole run.
const Command& commandOf(const Arguments& a)
{
    if (a.command.empty())
        throw UsageError{"Kein Befehl angegeben."};
    const Command* command = nullptr;
    for (const Command& c : kCommands)
        if (a.command == c.name)
            command = &c;
    if (!command)
        throw UsageError{"Unbekannter Befehl '" + a.command + "'."};
    // kEncoding is absent because every command takes it. For haeufigkeit with -k, given & 1 is
    // set but options is 8, so the error names chiffrieren and dechiffrieren as the takers.
    for (Option o : {kKeyword, kPosition, kJson, kPlaintext, kGroups, kWords}) {
        if ((a.given & o) && !(command->options & o)) {
            std::string takers;
            for (const Command& c : kCommands)
                if (c.options & o)
                    takers += std::string(takers.empty() ? "" : " und ") + c.name;
            throw UsageError{OptionName(o) + " gibt es nur bei " + takers + "."};
        }
        // The text can name SCHLÜSSELWORT outright because kKeyword is the only option any row
        // requires.
        if ((command->required & o) && !(a.given & o))
            throw UsageError{a.command + " braucht " + OptionName(o) + " SCHLÜSSELWORT."};
    }
    if (a.operands.size() > 1)
        throw UsageError{"Zu viele Argumente: '" + a.operands[1] + "'."};
    return *command;
}

// What --version says: the program, its version and its licence.
std::string versionText()
{
    // VALTRIN_VERSION must be a string literal, as it is joined to its neighbours at compile time.
    return "valtrin-cli " VALTRIN_VERSION "\n"
           "Copyright 2026 Valtrin-Chiffre-Team\n"
           "Lizenz GPL-3.0-or-later: GNU GPL, Version 3 oder jede spätere <https://gnu.org/licenses/gpl.html>.\n"
           "Dies ist freie Software: Sie dürfen sie verändern und weitergeben. Es gibt keine Garantie,\n"
           "soweit das Gesetz es zulässt.\n";
}

}  // namespace

int main(int argc, char** argv)
{
    // A C++ program starts in the "C" locale; without this call frequencies would always get a
    // point as its decimal separator.
    std::setlocale(LC_ALL, "");
    Output out;
    try {
        const Arguments a = ParseArguments(argc, argv);
        // Comes before commandOf, so --help and --version work without a command; given both, help
        // wins.
        if (a.help || a.version) {
            out.write(a.help ? help() : versionText());
            out.finish();
            return 0;
        }
        // Command and encoding are checked before Input is constructed, so wrong use is reported
        // ahead of a file that cannot be opened.
        const Command& command = commandOf(a);
        const InputEncoding encoding = encodingOf(a);
        Input in(a.operands.empty() ? std::nullopt : std::optional(a.operands.front()), encoding);
        command.run(a, in, out);
        // Inside the try, so that output which fails only on flushing does not end with exit code
        // 0.
        out.finish();
        return 0;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "valtrin-cli: %s Hilfe: valtrin-cli --help\n", e.message.c_str());
    } catch (const ConvertError& e) {
        // The message is Windows-1252, unlike those of the other handlers, and gets its full stop
        // here.
        std::fprintf(stderr, "valtrin-cli: %s.\n", AnsiToUtf8(e.what()).c_str());
    } catch (const IoError& e) {
        std::fprintf(stderr, "valtrin-cli: %s\n", e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        // Every other failure ends in German too, never as an abort.
        std::fputs("valtrin-cli: Nicht genug Arbeitsspeicher.\n", stderr);
        return 1;
    } catch (...) {
        std::fputs("valtrin-cli: Unerwarteter Fehler; nichts weiter ausgeführt.\n", stderr);
        return 1;
    }
    // Reached only from the handlers for UsageError and ConvertError; every other path has
    // returned.
    return 2;
}
