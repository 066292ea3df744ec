#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates data/de_quadgrams.bin, data/de_levels.txt, data/de_lexicon.bin, data/de_pairs.bin, data/de_word_letters.bin, data/de_fivegrams.bin and data/de_word_classes.bin from the German training novels.
# Usage: tools/build-model.sh [CORPUS_DIR]   (default ../shared/corpus/de/train)
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=${1:-../shared/corpus/de/train}
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target build_model
zcat "$corpus"/*.txt.gz | build-release/tools/build_model data/de_quadgrams.bin data/de_levels.txt data/de_lexicon.bin data/de_pairs.bin data/de_word_letters.bin data/de_fivegrams.bin data/de_word_classes.bin
ls -l data/de_quadgrams.bin data/de_levels.txt data/de_lexicon.bin data/de_pairs.bin data/de_word_letters.bin data/de_fivegrams.bin data/de_word_classes.bin
