// Serves the built site on localhost for trying it and for its tests:
//   node web/serve.mjs SITE [PORT]
// A static host serves the same files; this one only gives each its type, WebAssembly's among
// them, which the browser needs to compile the module as it arrives.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const [site, port = '8032'] = process.argv.slice(2);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

createServer(async (request, response) => {
  let path = normalize(decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
  if (path.endsWith('/'))
    path += 'index.html';
  try {
    const body = await readFile(join(site, path));
    response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
}).listen(Number(port), '127.0.0.1', () => console.log(`rumbex: http://localhost:${port}/`));
