// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every tuning number of the breaker, in one place. The defaults were
// measured on held-out German novels (bench/bench_breaker); a benchmark can
// set any of them by name without recompiling (SetBreakParameter).
#include <cstddef>
#include <string_view>

namespace valtrin {

struct BreakParameters {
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

    // --- Confidence ----------------------------------------------------------
    double confidentNats = 1.5;   // an answer this far below German is never trusted
    // Read as a run of German words, an answer costing more than this many
    // nats a letter is never trusted, and from shortText letters one costing
    // more than farWordNats is far from German.
    double confidentWordNats = 2.6;
    double farWordNats = 2.8;
    int listedTrustedFrom = 40;   // a short text is trusted with a listed keyword from this length,
    // a word-divided one whose words read as German from this one: under
    // listed keywords at 25/30/35 letters 84/92/89 % of 200 such texts a
    // length were certain, none wrongly, nor of 600 under keywords of random
    // letters; in groups at 25 letters two of 150 were certain and wrong
    // (ZWIELAUT read for BEZIRKST), at 30 and 35 none of 300.
    int listedWordsTrustedFrom = 30;
    // Trust rests only on letters that are evidence: a letter in a run of
    // repeatedRun letters met before adds none, to these lengths nor to the
    // letters and words that pin the answer (ICH LIEBE DICH thirty times was
    // read EIN JETZT SEIN and called certain, a sentence said twice with
    // JUWEL read JUBEL). Runs of 12, not 8 or 6: shorter runs recur in
    // prose by chance, and took 3 (8) and 10 (6) right answers on the
    // breaker and cryptogram benchmarks out of the certain ones; 12 none.
    int repeatedRun = 12;
    static constexpr int kRepeatedRunMost = 12;  // a run is kept as five bits a letter in 64
    // A word-divided text is trusted from wordsTrustedFrom letters when this
    // share of its words are words of the lexicon and every letter stands in
    // one; it is far from German when fewer than farKnownWords are. Under a
    // row named by a listed word, proved as in groups, it need only not be
    // far (names and rare words are common): 200 such texts a length at
    // 30/40/60 letters, certain 86/90/87 % when it needed the larger share,
    // 91/95/96 % now, none wrong; of 1000 under keywords of random letters
    // none changed.
    int wordsTrustedFrom = 40;
    double confidentKnownWords = 0.8;
    double farKnownWords = 0.6;
    // Nor while a letter could be read as one the text lacks, its words
    // staying words of the lexicon that cost less than this many nats more.
    double pinnedNats = 4.0;
    // A text in groups: a letter met at most rareLetterCount times must lose
    // rareLetterNats when read as a letter the text lacks, or it is not
    // trusted; rareLetterGeneralNats under a general alphabet, which fits a
    // name or rare word by any letters (MARX read MARY, FASCHING JASCHING,
    // the truth up to 14.7 nats behind). Of 1200 general alphabets of 150
    // to 250 letters 22 were certain with a wrong letter at 6 nats, 4 at 10,
    // none at 14; texts called certain 80, 65 and 48 %. Beyond 10 a
    // 300-letter text whose one V stands in VON is no longer trusted.
    // A keyword of letters that are no word is held to rareLetterGeneralNats
    // too: its rivals' names cost about what its own does. At 6 nats 4 of 900
    // texts in groups of 150 to 300 letters under such keywords had a wrong
    // letter certain (AUSPUSTEN read AUSZUSTEN, OF read OJ, REX read REY, a
    // dialect JAGER read PAGER three times), at 10 only PAGER; of 1800 such
    // texts (two draws) 95 % were certain, now 91 %.
    int rareLetterCount = 2;
    double rareLetterNats = 6.0;
    double rareLetterGeneralNats = 10.0;
    // Under a keyword row, where a rival row reads better as words, what
    // its name costs beyond the answer's counts at this share (a cheaper
    // name in full). At full weight two answers in groups under keywords of
    // random letters were certain and wrong, each beaten by the text's
    // words but named by a listed word (VERLINS under NEUFACH for BERLINS;
    // LUSTER ZUSALLEN under RAUM): of 1500 such texts at 40 to 60 letters
    // none is now, of 1500 under listed keywords 1440 are certain instead
    // of 1472; at 0.65 and above VERLINS stayed certain.
    double rareLetterNameShare = 0.5;
    // The rivals include two rare letters misread in a row, one as the
    // other and that as a letter the text lacks: PFERDE and FEDERBUESCHEN
    // read FJERDE and JEDERBUESCHEN under a listed keyword were certain
    // (1 of 900 texts in groups of 150 to 300 letters). Of 1500 under
    // listed keywords at 40 to 60 letters 1428 are certain instead of 1440.
    bool rareLetterChains = true;
    // A letter met more often, but each time followed by the same four
    // letters (one word said again: a dialect JAGER three times, read PAGER
    // and certain under a keyword of random letters), counts as met once.
    // Of 1800 general alphabets in groups (150-300 letters) one right
    // answer less is certain; bench_breaker and 1500 texts under listed
    // keywords at 40-60 letters identical.
    bool rareLetterContexts = true;
    // Any row can be named as a general alphabet: a rival that no keyword
    // names for less costs that, so a general alphabet that happens to have
    // a keyword form of twenty letters is judged as one (HURRJEH read
    // HURRXEH, SPIEL read SZIEL were certain under such rows).
    bool rareLetterGeneralRivals = true;
    // A rare letter is exchanged with any other letter too, not only with
    // rare ones: J.J. VON SCHNAJJHAHNITZKOP (the one Y read P, the four P
    // read J) was certain.
    bool rareLetterAnyExchange = true;
    // Under a general alphabet, or a keyword of letters that are no word, a
    // rare letter must also stand in a word that vouches for it, the answer
    // read as words through all the letters judged (StandsInWord in
    // RareLetters.cpp says what vouches: words beside it, on both sides up
    // to rareLetterShortWord letters; a word's part at an edge from
    // rareLetterPartLeast; met beside a neighbour up to rareLetterPairedWord;
    // no rival letter's word met beside them more often, rareLetterRivalPairs).
    // General alphabets in groups, 150 to 300 letters, 300 a length: wrong
    // and certain 7 + 5 -> 0 + 0 on the two draws the rule was fitted on
    // (REX, MOWBRAY, CARAYONS, QUER, AGRIPPINA, JAMRATH ... read with one
    // letter changed), 2 + 3 -> 0 + 0 on two fresh ones; certain 1275 ->
    // 1245 and 1237 -> 1296 of 1800. Keywords of random letters in groups
    // (900): JONVILLE read VONWILLE no longer certain, 811 -> 717 certain.
    // On the fitted draws: words on both sides of every word, 1061 certain
    // reading 150 letters as words, 1187 reading all (2 wrong either way);
    // one side enough from 6 letters, 1282 (QUER and KAMRATH wrong); with the
    // rival's pairs, 1279 (KAMRATH); with three-letter words met beside a
    // neighbour, 1245 (none). Every word met beside one: 450; no rival
    // letter's word a word at all: 651.
    bool rareLetterWords = true;
    int rareLetterShortWord = 5;
    int rareLetterPartLeast = 3;
    int rareLetterPairedWord = 3;
    bool rareLetterRivalPairs = true;
    // A word-divided text under a general alphabet (or a keyword of letters
    // that are no word) from shortText letters is trusted by its letters as
    // in groups, valued on its own words, its rare letters standing in them
    // (with rareLetterWords): 300 such texts a length at 150/200/300
    // letters, certain 546 -> 625 and 544 -> 616 on two draws, none wrong;
    // under keywords of random letters 530 -> 627 of 900, none wrong.
    bool dividedLettersProve = true;
    // And its words alone trust it only with its rare letters pinned so
    // too. General alphabets word-divided, 300 a length at 40/60/80
    // letters: wrong and certain 2 + 2 -> 1 + 0 on two draws, 2 + 4 -> 2 + 0
    // on two others (what is left: two letters read wrong in one word at 40
    // letters, ZWAR read KLAR, KAMEN HABEN, VERKAPPTE VERDAMMTE); certain
    // 594 -> 499 and 634 -> 543 of 1800; at 150/200/300 letters 1241 ->
    // 1211 of 1800, none wrong either way.
    bool dividedRareLetters = true;
    // There two rare letters of one word each exchanged with another
    // letter, the word still a word, are rivals too (KAMEN read HABEN, ZWAR
    // KLAR): on the four draws at 40/60/80 letters wrong and certain 3 -> 1,
    // certain 1042 -> 1031 of 3600; at 150-300 letters identical.
    bool rareLetterWordExchanges = true;
    // A word of the installed list counts as a word there too (VERKAPPTE,
    // which the lexicon lacks, read VERDAMMTE): on the same draws wrong and
    // certain 1 -> 0, certain 1031 -> 1029; at 150-300 letters, and on two
    // fresh draws at 40/60 letters, identical.
    bool rareLetterListedExchanges = true;
    // Nor while a letter met once stands in a word rarer than this (-log p;
    // 12 nats: met fewer than about 40 times in the training novels), unless
    // the installed list has at least vocabularyWords words, the word among
    // them, and no letter the text lacks makes another word of it, of the
    // lexicon or the list, nor a spelling whose letters read less than
    // rareSpellingNats worse (a word neither knows: FROEHNTE, an old
    // spelling, for DROEHNTE). The truth itself then passes the word
    // judgement in 25/34/40/54 % of 1000 passages instead of 18/23/26/36 %
    // at 40/60/80/150 letters (with 4 nats 22/30/36/51 %). Without the
    // spellings, 33/39/46/56 %, but DROEHNTE was called certain; for rare
    // words of the lexicon alone too, 39/44/50/61 %, but SEVEN DIALS read
    // SEYEN DIALS was; and taking the list's words as known words too,
    // 44/50/56/68 %, but dialect read as listed words (GOLDZAUM as GOLDKAUF,
    // SCHIPPER as SCHIMMER) was.
    double rareWordNats = 12.0;
    // A word costing more than repeatedWordNats pins its letters once
    // however often it stands in the text (JUWEL three times read JUBEL
    // was called certain): on the cryptogram benchmark, counting every
    // word once took 4 right answers of the whole table out of the certain
    // ones, counting words over 8 nats once 2 (a letter standing only in
    // GIBT, or in KUENSTLERIN, said twice), and 1 of 800 German cases.
    double repeatedWordNats = 8.0;
    int vocabularyWords = 100000;
    double rareSpellingNats = 2.0;
};

// Sets the parameter of that name (the member's name); false for an unknown
// name or a value outside its range (each has one; see Parameters.cpp).
bool SetBreakParameter(BreakParameters& parameters, std::string_view name, double value);

}  // namespace valtrin
