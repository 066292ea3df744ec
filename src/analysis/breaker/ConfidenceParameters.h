// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The judgement's tuning numbers: when an answer is called certain and when
// it is far from German. Part of BreakParameters (Parameters.h), set by
// name like the rest.

namespace valtrin {

struct ConfidenceParameters {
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
    // What those words cost, each after the word before it as the valuation
    // reads them (pairs and classes): DURCH DEN BALD costs more than DURCH
    // DEN WALD, though BALD alone costs less than WALD. Four draws of 1200
    // German cryptograms at 40/60/80 letters: 24 more right answers certain,
    // none fewer, no wrong one more (the two wrong ones before, names the
    // lexicon lacks read as its words, as before).
    bool judgeInContext = true;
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

}  // namespace valtrin
