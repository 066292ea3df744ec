// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every tuning number of the breaker, in one place (the judgement's in
// ConfidenceParameters.h, which this block takes in). The defaults were
// measured on held-out German novels (bench/bench_breaker); a benchmark can
// set any of them by name without recompiling (SetBreakParameter).
#include <cstddef>
#include <string_view>

#include "ConfidenceParameters.h"

namespace valtrin {

struct BreakParameters : ConfidenceParameters {
    // --- Texts --------------------------------------------------------------
    // Below this many letters a text is short: its letter counts say little,
    // so the searches go wider and only a listed keyword is trusted.
    int shortText = 150;
    // Longer texts are searched on their first letters (and short contexts of
    // the letters that occur only later); the rest follows from the alphabet.
    int searchLetters = 300;
    int contextLetters = 8;    // on either side of such a later letter
    int contextsPerLetter = 4;
    // The answer is then checked, and mended, on this many: letters rare in
    // German (J, X, Q, Y) occur too seldom in a few hundred to be certain.
    int checkLetters = 3000;
    // A text in groups longer than wordLetters is mended there on all its
    // words, not only its first ones: 305 letters read HAMIS, LAEPPCHEN and
    // BERGE PIT OZON (F, M and P misread, better letter by letter) were
    // certain; MIT twice past the 150th letter sets them right. General
    // alphabets in groups, 1800 texts of 150-300 letters: 7 more solved;
    // 900 each under listed keywords and keywords of random letters: 2 and
    // 3 more; 1-4 ms a text from 150 letters.
    bool checkAllWords = true;

    // --- Valuation (in nats) -------------------------------------------------
    // One free choice among 26 letters costs log 26 nats times this: a
    // searched keyword fits a short text a little better than chance would.
    double letterChoiceFactor = 1.25;
    // Naming a general alphabet: a plain letter for each cipher letter of the
    // text, times this, as the best of very many fits a short text by chance.
    double generalChoiceFactor = 1.5;
    // Two words of the list cost two words and this many letters more: the
    // search picks among very many pairs, so one that fits by chance is common.
    int twoWordsExtraLetters = 3;
    double wordWeight = 1.0;         // the word reading against the letter score
    double unknownLetterNats = 5.0;  // a letter outside known words
    int wordLetters = 150;           // words are read in this many letters at most
    // A change the searches try on a text in groups is read as words only
    // when its letters lose less than the words could make up: this many nats.
    // Reading words is most of a search's time. 500 general alphabets in
    // groups (100 a length, 30 to 80 letters): at 20 nats every answer as
    // at 30; at 15 one worse, at 10 two better and four worse (an 80-letter
    // text solved at 30 nats read 36 % right).
    double wordsGainNats = 20.0;

    // --- General alphabets: iterated swaps -----------------------------------
    int generalRoundsShort = 200;    // rounds for a short text,
    int generalRoundsMedium = 20;    // up to generalLongFrom letters,
    int generalRoundsLong = 10;      // and beyond
    int generalLongFrom = 300;
    int generalHitsShort = 12;       // the same best this often ends the search,
    int generalHitsLong = 2;         // for short and for longer texts
    int generalRoundsStretch = 4;    // the search may run this many times its rounds,
    int generalMinRounds = 120;      // at least this many,
    double generalGermanNats = 0.3;  // while its best reads this far below German (from 100 letters)
    int generalGermanFrom = 100;
    int generalShuffleEvery = 8;     // every so many rounds a fresh shuffle instead of a kick
    int generalKickSwapsLeast = 2;   // a kick swaps this many letters of the text,
    int generalKickSwapsMost = 4;    // up to this many
    int optimaShort = 8;             // best general answers kept as keyword starts
    int optimaLong = 2;
    // Kicks of the best general answers on the full valuation, below
    // kickBelow letters: kickLetters divided by the length rounds, ended
    // after kickPatience rounds without gain; below kickStartsBelow from
    // the kickStarts best answers (kicked from one answer at 60 letters,
    // the search missed 2 of 100 texts in groups and 1 of 200 word-divided
    // ones, the truth outvaluing its answer). A text in groups below
    // shortestBelow, where more starts may follow, is kicked from
    // kickStartsShortest: the starts find more than the third kick start.
    int kickBelow = 100;
    int kickLetters = 6000;
    int kickPatience = 40;
    int kickStartsBelow = 70;
    int kickStarts = 3;
    int kickStartsShortest = 2;
    // Independent starts of all of the above for a text in groups, each
    // with its own random stream, run side by side on the machine's threads;
    // the best answer by value wins, ties by start number. The first start
    // is the search as it was alone, so the answer's value never falls, and
    // the answer does not depend on how many threads the machine has.
    // Four, not two: on 100 cases a length the search missed 18/6/2/0
    // instead of 28/11/4/0 at 30/40/60/80 letters, at a fifth more time on
    // two cores (none on four).
    int generalStarts = 4;
    // Below shortestBelow letters, when the first starts end apart (not all
    // at the same value), more follow, up to generalStartsShortest in all.
    // On 100 texts a length: at 30 letters solved 24 -> 27 %, letters right
    // 70.6 -> 73.5 %, search missed 18 -> 14; at 35 letters 42 -> 43 %,
    // 85.6 -> 86.4 %, 10 -> 7 (8 starts always: 28 %, 74.1 % at 30). Up to
    // 50 letters and 10 starts, each kicked from two answers instead of
    // three (against 40 letters and 8), two draws of 300 texts a length:
    // at 40 letters solved 51 -> 53 % and 56 -> 58 %, letters right
    // 89.1 -> 92.3 % and 92.3 -> 93.4 %, search missed 29 -> 17 and
    // 14 -> 9; at 30 letters 33 -> 33 % and 35 -> 36 %, 79.8 -> 79.0 % and
    // 79.0 -> 80.1 %, 31 -> 35 and 28 -> 26. A 40-49-letter text takes
    // longer when they run, a shorter one less: the whole-process median
    // over 25-100 letters on two cores 168-175 ms against 184-201 ms
    // (three runs, paired).
    int generalStartsShortest = 10;
    int shortestBelow = 50;
    // A text in groups whose first starts' answer reads as words at more
    // than poorWordNats nats a letter (German prose mostly under 2) gets
    // generalStartsPoor starts in all: every first start may have climbed
    // into the same wrong basin (CATILINA read WHISTSAHE). Three draws of
    // 300 texts a length at 30-80 letters: 30 cases read better (18 more
    // solved), 4 worse; search missed at 50 and 60 letters 7+3 -> 3+2,
    // 6+5 -> 4+1, 10+2 -> 4+1. About 2 % of texts at 40-60 letters. A
    // word-divided text, whose one start reads so, gets them too: two draws
    // of 800 at 25-80 letters, 4 read better (1 more solved), 1 worse.
    double poorWordNats = 2.2;
    // Below rarePairsBelow letters in groups the answer also tries two
    // swaps at once, each moving a letter met at most rarePairLettersMost
    // times (ERFOLGEN for DEM ERFOLGEN: two letters wrong, neither swap alone
    // helps). Three draws of 300 a length at 30 and 40 letters: 7 cases
    // read better (5 more solved), 2 worse; single-thread time within noise.
    int rarePairsBelow = 50;
    int rarePairLettersMost = 2;
    int generalStartsPoor = 20;
    // Texts in groups below annealBelow letters are also searched by
    // annealStarts simulated annealings on five-grams (annealSteps swaps
    // each, the temperature falling from annealNats to 0), each polished:
    // where the climbs all end in one wrong basin, an annealing often does
    // not. Four draws of 300 texts a length at 30 and 40 letters: 17 cases
    // read better (6 more solved, most from under a third right), 4 worse;
    // letters right +0.3 points at 30. Measured and not kept: only when the
    // first starts end apart (most of the gain lost: they often agree on a
    // wrong answer), two annealings (half of it), 25 000 steps (from 4 or
    // 10 nats) or quadgrams (nearly all of it), below 60 letters (nothing
    // more). Four cost about 55 ms of processor time a text.
    int annealBelow = 50;
    int annealStarts = 4;
    int annealSteps = 50000;
    double annealNats = 10.0;
    // Threads for the work done side by side (these starts, and the word
    // list's candidates), the caller's included; 0: as many as the process
    // may run on (ThreadsFor). The answer is the same on any number.
    int threads = 0;

    // A text in groups under shortText letters: its general answer's swaps
    // that change a letter occurring at most pairLettersMost times are
    // weighed with each word after the word before it (pairWeight, as a
    // word-divided text's words), and the best kept (weighPairs).
    bool weighPairs = true;
    int pairLettersMost = 2;
    // What the pairs add counts at pairShare: at 1 about as many more texts
    // were solved on 3000 measured, with twice as many others lost.
    double pairShare = 0.5;

    // --- Word-divided texts -----------------------------------------------------
    // Each cipher word read as a German word of its pattern: the cheapest
    // patternReadings readings go on to the climbs; the search over the
    // words stops after patternSteps words tried.
    int patternReadings = 6;
    int patternSteps = 300000;
    // A word after another is valued by the pair's probability, mixed with
    // the word's own in this proportion.
    double pairWeight = 0.5;
    // The word's own probability is scaled by how much likelier its class is
    // after the class of the word before (ClassLift), mixed in this share:
    // the pairs met twice are too few to judge most pairs of a text. On 200
    // general alphabets a length at 25/40/60 letters, 0.3/0.6/0.9/1 solved
    // 66/77/90, 66/79/89, 70/81/89, 69/79/89 % against 64/75/89 % (at 1 a
    // class pair never met rules a reading out, and fewer are certain).
    double classWeight = 0.9;
    // A word the lexicon lacks but the installed word list has (met less
    // than twice in the training novels) costs this many nats. Only a word
    // whose letters with its ends read better than listedLettersNats a
    // symbol is looked for there, or read as a compound (below): 99.5 % of
    // the list's words that the lexicon lacks do, and only 28 % of the
    // spellings a search tries.
    double listedWordNats = 18.0;
    double listedLettersNats = 4.4;
    // Such a word is read as a compound where that costs less than its
    // letters: words of the lexicon of compoundPartLeast letters and more,
    // each at its cost and compoundJoinNats, other letters at the unknown
    // cost (FARBEN-TOLLHEIT, SALBUNG-S-OEL). Solved general alphabets,
    // 200 texts a length: 61 -> 63 % at 25 letters, 77 -> 82 % at 40,
    // 87 -> 90 % at 60, 89 -> 90 % at 80 (at 25/40: 8 nats 62/81 %,
    // 16 nats 63/80 %, 24 nats 62/77 %). About 10 ms a whole call.
    double compoundJoinNats = 12.0;
    int compoundPartLeast = 3;

    // --- Keyword alphabets ---------------------------------------------------
    // Random changes of the best keyword, below keywordKickBelow letters:
    // keywordKickLetters divided by the length rounds (patience as above).
    int keywordKickBelow = 150;
    int keywordKickLetters = 2500;
    int keywordKickChangesMost = 3;  // a kick changes the keyword 1 to this many times
    bool rowSwaps = true;  // climb on swaps of the row read back as a keyword
    // Neither is tried on a keyword answer that the general one outvalues by
    // more than this: in 400 general and 360 mixed texts in groups and 400
    // word-divided ones no such answer caught up (the last stage took 20-60
    // ms of a short text's call).
    double refineGapNats = 30.0;
    // A long text that reads this close to German under a keyword of at most
    // settledKeywordLength letters needs no word list; nor one whose general
    // alphabet is ahead of every keyword by settledGeneralLetters letter costs.
    double settledNats = 0.55;
    int settledKeywordLength = 12;
    int settledGeneralLetters = 20;
    // From this many letters, a general answer whose row has no keyword form
    // (no row that decrypts the text alike has a keyword of 20 letters or
    // fewer) is taken as a general alphabet: neither the word list nor the
    // keyword refinement follows. Answers identical case for case from 60
    // letters (bench_breaker; 600 keyword alphabets in groups at 60-100
    // letters, half listed words, half made up; 300 word-divided; 300
    // general in groups); from 40, two keyword texts of 40 letters lost.
    int noKeywordFormFrom = 60;

    // --- Word-list candidates ------------------------------------------------
    int probeLetters = 150;           // words of the list are tried on this many letters
    int shortlist = 40000;            // word positions passing the letter-count test (short texts;
    int shortlistLongDivisor = 8;     // a long text's counts are clearer: this many times fewer)
    int shortlistQuadgramLetters = 48;  // the shortlist is ranked by quadgrams on this many letters
    int rankedPerCandidate = 8;       // that many per candidate kept go on to be scored in full
    int candidatesShort = 16;         // candidates climbed, for short and longer texts
    int candidatesLong = 2;
    bool extendCandidates = true;     // a listed word may be only the start of the keyword
    int firstWords = 4;               // two-word keywords: first words agreeing with the general answer,
    int secondWords = 4;              // and second words rated after each
    int firstWordMinLength = 4;
    // Walks of the word list's trie are cut short after this many steps: the
    // search for the shortest listed keyword (or two) that a row fixes, and
    // for a second word once the first word's letters are left out (long
    // first words leave many letters to skip, and the words made of those
    // alone are many).
    int matchingSteps = 200000;
    int secondWordSteps = 4000;

    // --- Naming the row shown ------------------------------------------------
    int alikeExhaustiveUpTo = 7;  // plain letters the text lacks: all orders tried up to this many,
    int alikeStarts = 8;          // else a swap descent from this many shuffles
    int alikeShuffleSwaps = 4;
};

// Sets the parameter of that name (the member's name); false for an unknown
// name or a value outside its range (each has one; see Parameters.cpp).
bool SetBreakParameter(BreakParameters& parameters, std::string_view name, double value);

}  // namespace valtrin
