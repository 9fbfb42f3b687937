# make_throwaway_keys DIR: keys for the signing tests only, made in DIR, which
# the caller removes: a self-signed code-signing certificate (DIR/sign.p12,
# its certificate alone in DIR/cert.pem) and a GnuPG key in its own
# GNUPGHOME (DIR/gnupg), never the user's. Exports what scripts/release reads
# (BQ_SIGN_PKCS12, BQ_SIGN_PASSWORD, BQ_SIGN_GPG_KEY) and GNUPGHOME. Source
# it; the caller's EXIT trap should call stop_throwaway_gpg_agent.
make_throwaway_keys() {
  local dir=$1
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/key.pem" -out "$dir/cert.pem" -days 2 \
    -subj "/CN=Brenvik Quilmera test" -addext extendedKeyUsage=codeSigning 2>/dev/null &&
    openssl pkcs12 -export -inkey "$dir/key.pem" -in "$dir/cert.pem" -out "$dir/sign.p12" \
      -passout pass:throwaway || return 1
  export BQ_SIGN_PKCS12=$dir/sign.p12 BQ_SIGN_PASSWORD=throwaway

  export GNUPGHOME=$dir/gnupg
  throwaway_gnupg=$GNUPGHOME
  mkdir -m 700 "$GNUPGHOME"
  gpg --batch --quiet --passphrase '' --quick-gen-key "Brenvik Quilmera test <test@brenvik.example>" \
    ed25519 sign 1d 2>/dev/null || return 1
  BQ_SIGN_GPG_KEY=$(gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" {print $10; exit}')
  export BQ_SIGN_GPG_KEY
}

stop_throwaway_gpg_agent() {
  [ -n "${throwaway_gnupg:-}" ] && GNUPGHOME=$throwaway_gnupg gpgconf --kill gpg-agent 2>/dev/null
  return 0
}
