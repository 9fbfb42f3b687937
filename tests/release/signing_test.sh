#!/usr/bin/env bash
# A release signed with tests/release/keys.sh's throwaway keys (exported by
# the caller, GNUPGHOME included): osslsigncode accepts every signed Windows
# file, the MSIs and the programs in them and in the zips; gpg accepts
# SHA256SUMS.asc; a file changed after signing fails both. Then what
# scripts/release says of the keys it is given, before it builds anything.
set -uo pipefail
dist=$(cd "${1:?usage: signing_test.sh DIST_DIR KEYS_DIR}" && pwd)
keys=$(cd "${2:?usage: signing_test.sh DIST_DIR KEYS_DIR}" && pwd)

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
source "$here/../../scripts/signing.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Authenticode: every signed file, as released and changed after signing
# name|file
signed=()
for msi in "$dist"/*.msi; do
  name=$(basename "$msi")
  msiextract -C "$work/$name" "$msi" >/dev/null
  signed+=("$name|$msi" "$name: its program|$(find "$work/$name" -name brenvik-quilmera.exe)")
done
for zip in "$dist"/*-win*.zip; do  # the web zip holds no program to sign
  name=$(basename "$zip")
  unzip -q "$zip" brenvik-quilmera.exe -d "$work/$name"
  signed+=("$name: its program|$work/$name/brenvik-quilmera.exe")
done
check "signed files: two MSIs, a program in each and in each zip" 6 \
  "$(for entry in "${signed[@]}"; do [ -f "${entry#*|}" ] && echo; done | wc -l)"

verify() { osslsigncode verify -CAfile "$keys/cert.pem" -in "$1" 2>&1; }
for entry in "${signed[@]}"; do
  label=${entry%%|*} file=${entry#*|}
  check "$label: signature verified" 0 "$(verify "$file" >/dev/null; echo $?)"
  changed=$work/changed
  cp "$file" "$changed"
  if [[ $file == *.msi ]]; then
    msibuild "$changed" -q "UPDATE Property SET Value='Otra' WHERE Property='Manufacturer'"
  else
    # A byte of code, past the headers.
    printf '\xCC' | dd of="$changed" bs=1 seek=4100 conv=notrunc status=none
  fi
  check "$label: changed after signing, its digest no longer matches" "1 yes" \
    "$(out=$(verify "$changed"); echo "$? $(grep -q MISMATCH <<<"$out" && echo yes)")"
done

# The same program, key and time give the same signed bytes, so
# scripts/release --check can compare them.
programs=("$work"/brenvik-quilmera-*-win64.zip/brenvik-quilmera.exe)
program=${programs[0]}
osslsigncode remove-signature -in "$program" -out "$work/again.exe" >/dev/null
signed_at=$(verify "$program" | sed -n 's/^[[:space:]]*Signing time: //p')
SOURCE_DATE_EPOCH=$(date -ud "$signed_at" +%s) sign_windows_file "$work/again.exe"
check "signed again from the same program: the same bytes" same "$(cmp -s "$program" "$work/again.exe" && echo same)"

# --- GnuPG: SHA256SUMS.asc, by the key given
cp "$dist/SHA256SUMS" "$work/SHA256SUMS"
sed -i '1s/^./x/' "$work/SHA256SUMS"
for sums in "$dist/SHA256SUMS|0 1" "$work/SHA256SUMS|1 0"; do
  status=$(gpg --batch --status-fd 1 --verify "$dist/SHA256SUMS.asc" "${sums%|*}" 2>/dev/null)
  check "gpg --verify SHA256SUMS.asc ${sums%|*}: exit status, good signature by the key" "${sums#*|}" \
    "$?$(grep -c "^\[GNUPG:\] VALIDSIG $BQ_SIGN_GPG_KEY " <<<"$status" | sed 's/^/ /')"
done

# --- what scripts/release says of the keys, before building
# case | BQ_SIGN_PKCS12 | BQ_SIGN_PASSWORD (- unset) | BQ_SIGN_GPG_KEY | exit status | a line it prints
cases=(
  "no keys||||0|UNSIGNED: the .exe files and MSIs"
  "no keys, the checksums||||0|UNSIGNED: SHA256SUMS gets no SHA256SUMS.asc"
  "both keys|$keys/sign.p12|throwaway|$BQ_SIGN_GPG_KEY|0|as CN = Brenvik Quilmera test"
  "both keys, the checksums|$keys/sign.p12|throwaway|$BQ_SIGN_GPG_KEY|0|Signing SHA256SUMS with GnuPG key $BQ_SIGN_GPG_KEY"
  "certificate without a password|$keys/sign.p12|-||1|but BQ_SIGN_PASSWORD is not"
  "wrong password|$keys/sign.p12|wrong||1|does not open with BQ_SIGN_PASSWORD"
  "no such certificate|$keys/none.p12|throwaway||1|cannot read $keys/none.p12"
  "not a certificate|$keys/cert.pem|throwaway||1|does not open with BQ_SIGN_PASSWORD"
  "no such GnuPG key|||nobody@brenvik.example|1|gpg has no secret key nobody@brenvik.example"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name pkcs12 password gpg_key status line <<<"$entry"
  said=$(
    export BQ_SIGN_PKCS12=$pkcs12 BQ_SIGN_PASSWORD=$password BQ_SIGN_GPG_KEY=$gpg_key
    [ "$password" == - ] && unset BQ_SIGN_PASSWORD
    check_signing_keys 2>&1
    echo "status $?"
  )
  check "keys: $name" "$status 1" "$(tail -1 <<<"$said" | cut -d' ' -f2) $(grep -cF -- "$line" <<<"$said")"
done

finish_checks
