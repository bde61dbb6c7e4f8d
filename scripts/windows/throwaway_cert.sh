# Sourced by the scripts that sign or serve with throwaway certificates under Wine.
# throwaway_ca KEY PEM NAME          a CA of its own, valid two days, as a real certificate has one
# throwaway_leaf CA_KEY CA_PEM KEY PEM SUBJECT EXTENSION...
#                                    a certificate for SUBJECT signed by that CA, with the given
#                                    extensions (openssl's extfile lines)
throwaway_ca() {
  openssl req -x509 -newkey rsa:3072 -nodes -days 2 -subj "/CN=$3" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout "$1" -out "$2" 2>/dev/null
}

throwaway_leaf() {
  local ca_key=$1 ca_pem=$2 key=$3 pem=$4 subject=$5
  shift 5
  openssl req -newkey rsa:3072 -nodes -subj "/CN=$subject" -keyout "$key" -out "$key.csr" 2>/dev/null
  printf '%s\n' basicConstraints=CA:FALSE "$@" >"$key.ext"
  openssl x509 -req -in "$key.csr" -CA "$ca_pem" -CAkey "$ca_key" -CAcreateserial -days 2 -extfile "$key.ext" \
    -out "$pem" 2>/dev/null
  rm -f "$key.csr" "$key.ext"
}
