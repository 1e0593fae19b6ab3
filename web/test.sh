#!/usr/bin/env bash
# The web page's tests: serves the built site on a free port of localhost and runs
# web/test/web.test.mjs in Debian's Chromium, headless.
#   web/test.sh SITE
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$(cd "$1" && pwd)"
port=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
node "$root/web/serve.mjs" "$site" "$port" >/dev/null &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for _ in $(seq 50); do
    node -e "require('http').get('http://127.0.0.1:$port/',r=>process.exit(r.statusCode===200?0:1)).on('error',()=>process.exit(1))" && break
    sleep 0.1
done
cd "$root/web/test"
RUMBEX_WEB_URL="http://localhost:$port/" node --test --test-concurrency=1 web.test.mjs
