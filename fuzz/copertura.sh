#!/usr/bin/env bash
# What a corpus of the fuzz target reaches: builds the target with clang's source-based coverage (in
# build-fuzz-cov), runs every input of the corpus once, and reports
#  - every entry point of outside input (each row of the robustness tables and each of the target's own) with
#    the number of times it ran; an entry point that never ran fails the script;
#  - the line, function and region coverage of the sources that define those entry points.
#  - how many times each function of the frame layer (src/link/Protocollo.cpp) ran.
#   fuzz/copertura.sh CORPUS_DIR...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 1 ] || { echo "usage: $0 CORPUS_DIR..." >&2; exit 2; }
build="$root/build-fuzz-cov-static"
# The libraries linked statically: one binary and one profile, so that each function is counted once (shared,
# an inline function of a header comes into several libraries, each with its own mapping, and llvm-cov drops
# those whose data do not match).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTRAVINEL_FUZZ=ON -DTRAVINEL_SANITIZE=ON \
  -DTRAVINEL_SHARED=OFF -DTRAVINEL_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" "-DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate" \
  >/dev/null
cmake --build "$build" --target fuzz_link --parallel "${JOBS:-8}" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/semi"
# The corpus folders are only read: the seeds are written into a folder of the script's own, run with them.
QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:detect_leaks=0" \
  LLVM_PROFILE_FILE="$work/run-%m.profraw" "$build/fuzz/fuzz_link" -runs=0 "$work/semi" "$@" >"$work/run.log" 2>&1 ||
  { tail -20 "$work/run.log"; exit 1; }
llvm-profdata merge -sparse "$work"/run-*.profraw -o "$work/run.profdata"

# The entry points: the first word of every row of the tables (but those that parse nothing, nonLettori), and
# the target's own.
{
  awk '/nonLettori\(\)/ { salta = 1 } salta && /return r;/ { salta = 0; next } !salta' "$root"/tests/codecs/Tabella*.h |
    grep -oE '^ *\{"[A-Za-z_][A-Za-z0-9_]*[ "]' | sed -E 's/^ *\{"([A-Za-z0-9_]+).*/\1/' |
    grep -vE '^[A-Z]+$'  # the rows' statements ("INSERT ...")
  printf '%s\n' Ricevi_Dati Ricevi_RisultatiModem Identifica_Centrale Gestisci_ChiamataAllarme \
    Gestisci_ChiamataProgrammazione Gestisci_MessaggioPannello Commuta_Lirnu Carica_Dizionario Leggi_Setup \
    Leggi_Insieme Svolgi_Chiave Applica_Ripristino
} | sort -u >"$work/entrate"

# Function name (without its namespaces and arguments) and count of every instrumented function.
llvm-profdata show -all-functions "$work/run.profdata" |
  awk '/^  [^ ].*:$/ { sub(/^  /, ""); sub(/:$/, ""); n = split($0, p, ":"); nome = p[n] }
       /Function count:/ { print nome, $3 }' | llvm-cxxfilt >"$work/funzioni"
awk 'NR == FNR { conto[$0] = 0; next }
     { line = $0; c = $NF; sub(/ [0-9]+$/, "", line); sub(/\(.*$/, "", line); k = split(line, p, "::"); n = p[k]
       sub(/^.* /, "", n); if (n in conto) conto[n] += c }
     END { for (n in conto) print n, conto[n] }' "$work/entrate" "$work/funzioni" | sort >"$work/raggiunte"
totale=$(wc -l <"$work/raggiunte")
mancanti=$(awk '$2 == 0' "$work/raggiunte")
echo "Entry points of outside input run: $(awk '$2 > 0' "$work/raggiunte" | wc -l) of $totale"
awk '{ printf "  %-34s %d\n", $1, $2 }' "$work/raggiunte"
# The sources that define an entry point: their lines, functions and regions the corpus ran.
file_entrate=$(awk '{ print $1 }' "$work/raggiunte" |
  { xargs -I{} grep -rlE '^[A-Za-z].*[ :&*]{}\(' "$root/src" --include='*.cpp' || true; } | sort -u)
llvm-cov report "$build/fuzz/fuzz_link" -instr-profile="$work/run.profdata" $file_entrate | tail -1 |
  awk -v n="$(echo "$file_entrate" | wc -l)" '{ printf "The %d sources that define them: lines %s, functions %s, regions %s\n", n, $10, $7, $4 }'
# The frame layer's rules: how many times each function of its source ran (the receivers reach them all; one
# never run fails the script too).
echo "The frame layer's rules (src/link/Protocollo.cpp), times run:"
llvm-cov export "$build/fuzz/fuzz_link" -instr-profile="$work/run.profdata" -skip-expansions \
  "$root/src/link/Protocollo.cpp" |
  python3 -c '
import json, re, sys
for d in json.load(sys.stdin)["data"]:
    for f in d["functions"]:
        # A lambda at file scope registers the reset of the frame state: no rule.
        if f["filenames"][0].endswith("link/Protocollo.cpp") and not re.search(r":_ZNK12_GLOBAL__N_1\d+\$_\d+clEv$", f["name"]):
            print(f["name"].split(":")[-1].split(";")[-1], f["count"])' |
  llvm-cxxfilt | sed -E 's/\(anonymous namespace\):://g; s/\(.*\)//; s/^.*:://' |
  awk '{ print $1, $NF }' | sort -u >"$work/regole"
awk '{ printf "  %-34s %d\n", $1, $2 }' "$work/regole"
mancanti=$(printf '%s\n%s\n' "$mancanti" "$(awk '$2 == 0' "$work/regole")" | sed '/^$/d')
if [ -n "$mancanti" ]; then
  echo "Never run:"; echo "$mancanti"; exit 1
fi
