#!/usr/bin/env bash
# Builds the client and the local test room (optimised, no sanitizers), starts
# the room on loopback with certificates made for it here, and runs the client
# against it until the client is closed. Extra arguments go to the client.
# The room's log-in is the test account "player" / "secret".
set -euo pipefail
source "$(dirname "$0")/env.sh"
bash "$TVL_ROOT/scripts/deps.sh"
cmake -S "$TVL_ROOT" -B "$TVL_ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTVL_BUILD_TESTS=OFF -DTVL_BUILD_BENCH=OFF >/dev/null
cmake --build "$TVL_ROOT/build/release" --target tarvoline tarvoline-testroom -j "$TVL_JOBS"

RUN="$TVL_ROOT/build/run"
CERTS="$RUN/certs"
BUNDLE="$RUN/bundle"
mkdir -p "$CERTS" "$BUNDLE/content"
chmod 700 "$CERTS"

# A certificate authority and the room's certificate signed by it, made once.
if [ ! -s "$CERTS/room.pem" ]; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Tarvoline test room CA" \
    -keyout "$CERTS/ca.key" -out "$CERTS/ca.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$CERTS/room.key" -out "$CERTS/room.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' > "$CERTS/room.ext"
  openssl x509 -req -in "$CERTS/room.csr" -CA "$CERTS/ca.pem" -CAkey "$CERTS/ca.key" -CAcreateserial \
    -days 3650 -extfile "$CERTS/room.ext" -out "$CERTS/room.crt" 2>/dev/null
  cat "$CERTS/room.crt" "$CERTS/room.key" > "$CERTS/room.pem"
  chmod 600 "$CERTS"/*.key "$CERTS/room.pem"
fi

# The room's own update signing key (Ed25519), made once; the client trusts
# its public half (Base64 of the raw 32 bytes) as Update/PublicKey.
if [ ! -s "$CERTS/update-signing.pem" ]; then
  openssl genpkey -algorithm ed25519 -out "$CERTS/update-signing.pem" 2>/dev/null
  chmod 600 "$CERTS/update-signing.pem"
fi
UPDATE_PUBLIC_KEY=$(openssl pkey -in "$CERTS/update-signing.pem" -pubout -outform DER | tail -c 32 | base64)
mkdir -p "$RUN/releases"

cat > "$RUN/room-script.txt" <<'SCRIPT'
credentials player secret 4242
seat-at-login 1 0
SCRIPT

rm -f "$RUN/ports.txt" "$RUN/http-ports.txt"
"$TVL_ROOT/build/release/tools/testroom/tarvoline-testroom" --cert "$CERTS/room.pem" \
  --script "$RUN/room-script.txt" --port-file "$RUN/ports.txt" --lifetime 86400 &
ROOM=$!
python3 "$TVL_ROOT/tools/testroom/http/webapi.py" --port-file "$RUN/http-ports.txt" --lifetime 86400 \
  --update-root "$RUN/releases" --signing-key "$CERTS/update-signing.pem" &
WEB=$!
trap 'kill $ROOM $WEB 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [ -s "$RUN/ports.txt" ] && [ -s "$RUN/http-ports.txt" ] && break
  sleep 0.1
done
TLS_PORT=$(sed -n 's/^tls=//p' "$RUN/ports.txt")
HTTP_PORT=$(sed -n 's/^http=//p' "$RUN/http-ports.txt")

cp "$TVL_ROOT/tools/testroom/http/content/strings.txt" "$TVL_ROOT/tools/testroom/http/content/Loader.ini" \
  "$BUNDLE/content/"
ln -sfn "$TVL_ROOT/skins" "$BUNDLE/content/skins"
cat > "$BUNDLE/content/Client.ini" <<INI
[Connection]
EnableWebSockets=false
LobbyAddress=127.0.0.1
LobbyClientPort=$TLS_PORT
CAFile=$CERTS/ca.pem
[Services]
ServicesURL=http://127.0.0.1:$HTTP_PORT/api/
webApiUrl=http://127.0.0.1:$HTTP_PORT/api/
AvatarURL=http://127.0.0.1:$HTTP_PORT/avatars/
[Update]
PublicKey=$UPDATE_PUBLIC_KEY
INI
touch "$BUNDLE/content/Client.ini"

TARVOLINE_RESOURCES="$BUNDLE" TARVOLINE_LOGIN="${TARVOLINE_LOGIN:-player}" \
  TARVOLINE_PASSWORD="${TARVOLINE_PASSWORD:-secret}" \
  "$TVL_ROOT/build/release/client_cpp/tarvoline" "$@"
