# Shell functions that sign a release, when they are given keys:
#   BQ_SIGN_PKCS12=FILE, BQ_SIGN_PASSWORD=its password
#       Authenticode, with Debian's osslsigncode: the Windows programs and
#       the MSIs (sign_windows_file)
#   BQ_SIGN_GPG_KEY=ID   (the key as gpg names it, in gpg's usual GNUPGHOME)
#       SHA256SUMS.asc, a detached ASCII signature of SHA256SUMS (sign_sums)
# Without them they sign nothing. Source it, then call check_signing_keys.

# check_signing_keys: whether the keys given can sign, before anything is
# built; prints what will be signed and what will not. Fails with a message
# when a key is given but cannot be used.
check_signing_keys() {
  if [ -n "${BQ_SIGN_PKCS12:-}" ]; then
    if [ ! -r "$BQ_SIGN_PKCS12" ]; then
      echo "error: BQ_SIGN_PKCS12: cannot read $BQ_SIGN_PKCS12" >&2
      return 1
    fi
    if [ -z "${BQ_SIGN_PASSWORD+set}" ]; then
      echo "error: BQ_SIGN_PKCS12 is set but BQ_SIGN_PASSWORD is not (set it, empty if the file has no password)" >&2
      return 1
    fi
    # Older tools write PKCS#12 files with ciphers OpenSSL 3 keeps as legacy.
    local subject
    subject=$(openssl pkcs12 -in "$BQ_SIGN_PKCS12" -passin env:BQ_SIGN_PASSWORD -nokeys -clcerts 2>/dev/null ||
      openssl pkcs12 -legacy -in "$BQ_SIGN_PKCS12" -passin env:BQ_SIGN_PASSWORD -nokeys -clcerts 2>/dev/null)
    subject=$(openssl x509 -noout -subject -nameopt oneline <<<"$subject" 2>/dev/null)
    if [ -z "$subject" ]; then
      echo "error: BQ_SIGN_PKCS12: $BQ_SIGN_PKCS12 does not open with BQ_SIGN_PASSWORD, or holds no certificate" >&2
      return 1
    fi
    echo "Signing the .exe files (in the MSIs and zips) and the MSIs with Authenticode, as ${subject#subject=}"
  else
    echo "UNSIGNED: the .exe files and MSIs get no Authenticode signature (set BQ_SIGN_PKCS12 and BQ_SIGN_PASSWORD to sign them)"
  fi
  if [ -n "${BQ_SIGN_GPG_KEY:-}" ]; then
    if ! gpg --batch --list-secret-keys -- "$BQ_SIGN_GPG_KEY" >/dev/null 2>&1; then
      echo "error: BQ_SIGN_GPG_KEY: gpg has no secret key $BQ_SIGN_GPG_KEY" >&2
      return 1
    fi
    echo "Signing SHA256SUMS with GnuPG key $BQ_SIGN_GPG_KEY (SHA256SUMS.asc)"
  else
    echo "UNSIGNED: SHA256SUMS gets no SHA256SUMS.asc (set BQ_SIGN_GPG_KEY to sign it)"
  fi
}

# sign_windows_file FILE: an Authenticode signature on a .exe or .msi, in
# place; nothing without BQ_SIGN_PKCS12. The signing time is the commit's
# (SOURCE_DATE_EPOCH), as every other time in the release, so that the same
# commit and key give the same signed files. There is no timestamp from a
# server: building needs no network.
sign_windows_file() {
  [ -n "${BQ_SIGN_PKCS12:-}" ] || return 0
  local file=$1 time=()
  [ -n "${SOURCE_DATE_EPOCH:-}" ] && time=(-time "$SOURCE_DATE_EPOCH")
  # The password is read from a pipe, never shown in the process list.
  osslsigncode sign -pkcs12 "$BQ_SIGN_PKCS12" -readpass <(printf '%s' "$BQ_SIGN_PASSWORD") -h sha256 \
    -n "Brenvik Quilmera" -i "https://brenvik.example/quilmera" "${time[@]}" \
    -in "$file" -out "$file.signed" >/dev/null &&
    mv "$file.signed" "$file" || {
    rm -f "$file.signed"
    echo "error: could not sign $file" >&2
    return 1
  }
}

# sign_sums DIR: DIR/SHA256SUMS.asc; nothing without BQ_SIGN_GPG_KEY.
sign_sums() {
  [ -n "${BQ_SIGN_GPG_KEY:-}" ] || return 0
  gpg --batch --yes --quiet --local-user "$BQ_SIGN_GPG_KEY" --armor --detach-sign \
    --output "$1/SHA256SUMS.asc" "$1/SHA256SUMS"
}
