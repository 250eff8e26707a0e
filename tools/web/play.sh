#!/usr/bin/env bash
# play.sh [ADDRESS [PORT]]: builds the browser version and serves it on
# http://ADDRESS:PORT/ (127.0.0.1:8000 unless given). Another address, such as
# 0.0.0.0, lets a phone on the same network open it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
address=${1:-127.0.0.1}
port=${2:-8000}
if ! [[ $address =~ ^[0-9A-Za-z.:-]+$ ]]; then
  echo "play web: '$address' is not an address (e.g. 127.0.0.1 or 0.0.0.0)" >&2
  exit 2
fi
if ! [[ $port =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "play web: '$port' is not a port number" >&2
  exit 2
fi
"$root/tools/web/build.sh" "$root/build/web"
host=$address
[[ $host == *:* ]] && host="[$host]"
echo
echo "Layer Solitaire: http://$host:$port/   (Ctrl-C stops the server)"
if [ "$address" = 0.0.0.0 ] || [ "$address" = :: ]; then
  for ip in $(hostname -I 2>/dev/null); do echo "  from a phone on this network: http://$ip:$port/"; done
fi
# The precompressed copies the build writes go to browsers that accept them.
exec python3 "$root/tools/web/serve.py" "$port" --bind "$address" --directory "$root/build/web/site"
