// Builds the German quadgram model from UTF-8 text on standard input (one
// paragraph a line), normalised like the plaintext pane.
//   build_model OUTPUT.bin < text
// Output: 26^4 bytes, byte q of quadgram abcd encodes its natural log
// probability as kModelFloor + q * kModelStep (see analysis/LanguageModel.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "analysis/LanguageModel.h"
#include "cipher/Encoding.h"
#include "cipher/Normalize.h"



int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Aufruf: build_model AUSGABE.bin < text\n";
        return 2;
    }
    std::vector<std::uint64_t> c4(26 * 26 * 26 * 26), c3(26 * 26 * 26), c2(26 * 26);
    std::uint64_t n4 = 0, n3 = 0, n2 = 0, letters = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string t = valtrin::PlainLettersOf(valtrin::Utf8ToAnsi(line));
        letters += t.size();
        for (std::size_t i = 0; i < t.size(); ++i) {
            const int a = t[i] - 'A';
            if (i + 1 < t.size()) {
                ++c2[a * 26 + (t[i + 1] - 'A')];
                ++n2;
            }
            if (i + 2 < t.size()) {
                ++c3[(a * 26 + (t[i + 1] - 'A')) * 26 + (t[i + 2] - 'A')];
                ++n3;
            }
            if (i + 3 < t.size()) {
                ++c4[((a * 26 + (t[i + 1] - 'A')) * 26 + (t[i + 2] - 'A')) * 26 + (t[i + 3] - 'A')];
                ++n4;
            }
        }
    }
    // Unseen quadgrams get the probability that their two trigrams suggest
    // (abc followed by d given bc), mixed in with a small weight.
    const double beta = 0.01 * static_cast<double>(n4);
    const auto p3 = [&](int i) { return (c3[i] + 0.5) / (n3 + 0.5 * 26 * 26 * 26); };
    const auto p2 = [&](int i) { return (c2[i] + 0.5) / (n2 + 0.5 * 26 * 26); };
    std::vector<unsigned char> out(c4.size());
    for (int i = 0; i < static_cast<int>(c4.size()); ++i) {
        const int abc = i / 26, bcd = i % (26 * 26 * 26), bc = abc % (26 * 26);
        const double prior = p3(abc) * p3(bcd) / p2(bc);
        const double p = (c4[i] + beta * prior) / (n4 + beta);
        const double q = std::round((std::log(p) - valtrin::kModelFloor) / valtrin::kModelStep);
        out[i] = static_cast<unsigned char>(std::clamp(q, 0.0, 255.0));
    }
    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    std::fprintf(stderr, "%llu Buchstaben, %llu Quadgramme\n", static_cast<unsigned long long>(letters),
                 static_cast<unsigned long long>(n4));
    return file ? 0 : 1;
}
