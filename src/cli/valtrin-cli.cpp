// valtrin-cli: the cipher, the frequency count and the breaker on the command
// line. UTF-8 in and out; messages in German.
#include <cctype>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/Breaker.h"
#include "analysis/Frequency.h"
#include "cipher/Encoding.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;

namespace {

constexpr const char* kHelp =
    "Aufruf: valtrin-cli BEFEHL [OPTIONEN] [DATEI]\n"
    "\n"
    "Schlüsselwort-Chiffre von Valtrin-Chiffre. Liest DATEI oder, ohne DATEI oder mit -,\n"
    "die Standardeingabe (UTF-8) und schreibt das Ergebnis auf die Standardausgabe.\n"
    "\n"
    "Befehle:\n"
    "  chiffrieren -k SCHLÜSSELWORT -p STELLE [DATEI]\n"
    "      Klartext normalisieren und chiffrieren; gibt den Geheimtext in Fünfergruppen aus.\n"
    "  dechiffrieren -k SCHLÜSSELWORT -p STELLE [DATEI]\n"
    "      Geheimtext normalisieren und dechiffrieren; gibt den Klartext in Fünfergruppen aus.\n"
    "  haeufigkeit [DATEI]\n"
    "      Buchstaben A bis Z nach fallender Häufigkeit, mit Anzahl und Anteil.\n"
    "  knacken [--json] [DATEI]\n"
    "      Geheimtext ohne Schlüssel knacken; gibt den Klartext aus. Mit --json ein Objekt mit\n"
    "      plaintext, alphabet, keyword, position und confident.\n"
    "\n"
    "Optionen:\n"
    "  -k SCHLÜSSELWORT   das Schlüsselwort (darf leer sein)\n"
    "  -p STELLE          die Stelle, eine ganze Zahl (26 wirkt wie 0, -1 wie 25)\n"
    "  --json             Ausgabe von knacken als JSON\n"
    "  -h, --help         diese Hilfe\n"
    "\n"
    "Rückgabewert: 0 bei Erfolg, 1 wenn die Datei nicht lesbar ist, 2 bei falschem Aufruf.\n";

struct UsageError {
    std::string message;  // UTF-8
};

struct Arguments {
    std::string command;
    std::optional<std::string> keyword;   // UTF-8
    std::optional<std::string> position;  // UTF-8
    bool json = false;
    std::optional<std::string> file;
};

Arguments parse(int argc, char** argv)
{
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* option) {
            if (i + 1 >= argc)
                throw UsageError{std::string("Option ") + option + " braucht einen Wert."};
            return std::string(argv[++i]);
        };
        if (arg == "-h" || arg == "--help") {
            a.command = "--help";
            return a;
        }
        if (arg == "-k")
            a.keyword = value("-k");
        else if (arg == "-p")
            a.position = value("-p");
        else if (arg == "--json")
            a.json = true;
        else if (arg.size() > 1 && arg[0] == '-' && arg != "-" && !(arg.size() > 1 && std::isdigit(static_cast<unsigned char>(arg[1]))))
            throw UsageError{"Unbekannte Option '" + arg + "'."};
        else if (a.command.empty())
            a.command = arg;
        else if (!a.file)
            a.file = arg;
        else
            throw UsageError{"Zu viele Argumente: '" + arg + "'."};
    }
    if (a.command.empty())
        throw UsageError{"Kein Befehl angegeben."};
    const bool cipher = a.command == "chiffrieren" || a.command == "dechiffrieren";
    if (!cipher && a.command != "haeufigkeit" && a.command != "knacken")
        throw UsageError{"Unbekannter Befehl '" + a.command + "'."};
    if (cipher && (!a.keyword || !a.position))
        throw UsageError{a.command + " braucht -k SCHLÜSSELWORT und -p STELLE."};
    if (!cipher && (a.keyword || a.position))
        throw UsageError{a.command + " kennt weder -k noch -p."};
    if (a.json && a.command != "knacken")
        throw UsageError{"--json gibt es nur bei knacken."};
    return a;
}

std::optional<std::string> readInput(const std::optional<std::string>& file)
{
    std::ostringstream buffer;
    if (!file || *file == "-") {
        buffer << std::cin.rdbuf();
        return buffer.str();
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return std::nullopt;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string json(const BreakResult& r)
{
    std::string out = "{\"plaintext\": \"" + r.letters + "\", \"alphabet\": \"" + std::string(r.row.begin(), r.row.end()) + "\", ";
    if (r.keyword)
        out += "\"keyword\": \"" + r.keyword->keyword + "\", \"position\": " + std::to_string(r.keyword->position);
    else
        out += "\"keyword\": null, \"position\": null";
    out += std::string(", \"confident\": ") + (r.confident ? "true" : "false") + "}";
    return out;
}

int run(const Arguments& a)
{
    const auto input = readInput(a.file);
    if (!input) {
        std::cerr << "valtrin-cli: Die Datei '" << *a.file << "' kann nicht gelesen werden.\n";
        return 1;
    }
    const std::string text = Utf8ToAnsi(*input);
    if (a.command == "chiffrieren" || a.command == "dechiffrieren") {
        const std::int32_t position = StrToInt(Utf8ToAnsi(*a.position));
        const Alphabet row = BuildCipherAlphabet(PrepareKeyword(Utf8ToAnsi(*a.keyword)), position);
        const std::string result = a.command == "chiffrieren" ? EncryptText(NormalizePlaintext(text), row)
                                                              : DecryptText(NormalizeCiphertext(text), row);
        std::cout << AnsiToUtf8(result) << '\n';
    } else if (a.command == "haeufigkeit") {
        const Counts counts = CountLetters(CipherLettersOf(text));
        std::int32_t total = 0;
        for (auto c : counts)
            total += c;
        const Ranking r = RankLetters(counts);
        const std::string separator = std::localeconv()->decimal_point;
        for (int k = 0; k < 26; ++k)
            std::cout << r.letters[k] << '\t' << r.counts[k] << '\t' << AnsiToUtf8(PercentLine(r.counts[k], total, separator)) << '\n';
    } else {
        BreakOptions options;
        options.words = &WordList::System();
        const BreakResult r = BreakCipher(text, options);
        if (a.json) {
            std::cout << json(r) << '\n';
        } else {
            std::cout << GroupOfFive(r.letters) << '\n';
            if (r.cipherLetters == 0)
                std::cerr << "valtrin-cli: Der Geheimtext enthält keine Buchstaben.\n";
            else if (!r.confident)
                std::cerr << "valtrin-cli: Der Geheimtext ist zu kurz, um sicher zu sein; dies ist die beste gefundene Lösung.\n";
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    try {
        const Arguments a = parse(argc, argv);
        if (a.command == "--help") {
            std::cout << kHelp;
            return 0;
        }
        return run(a);
    } catch (const UsageError& e) {
        std::cerr << "valtrin-cli: " << e.message << " Hilfe: valtrin-cli --help\n";
    } catch (const ConvertError& e) {
        std::cerr << "valtrin-cli: " << AnsiToUtf8(e.what()) << ".\n";
    }
    return 2;
}
