// serve-web.mjs -- serves the page's folder of static files over HTTP on one address, at a free
// port unless one is given, and prints the URL. For playing on this machine or a phone on the
// same network, and for the browser tests; any static host serves the folder the same way.
//   node scripts/serve-web.mjs DIR [--host 127.0.0.1] [--port 0]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

function usage(message) {
  process.stderr.write(`serve-web: ${message}\nusage: node scripts/serve-web.mjs DIR [--host ADDRESS] [--port N]\n`);
  process.exit(2);
}

function parse(argv) {
  const options = { root: null, host: '127.0.0.1', port: 0 };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--host' || a === '--port') {
      if (i + 1 >= argv.length) usage(`${a}: missing value`);
      const v = argv[++i];
      if (a === '--host') options.host = v;
      else if (!/^\d+$/.test(v) || Number(v) > 65535) usage(`--port: "${v}" is not a port number`);
      else options.port = Number(v);
    } else if (a.startsWith('--')) {
      usage(`unknown option ${a}`);
    } else if (options.root === null) {
      options.root = a;
    } else {
      usage(`unexpected argument ${a}`);
    }
  }
  if (options.root === null) usage('missing DIR');
  let root;
  try {
    root = fs.realpathSync(options.root);
  } catch {
    usage(`${options.root}: no such folder`);
  }
  if (!fs.statSync(root).isDirectory()) usage(`${options.root}: not a folder`);
  options.root = root;
  return options;
}

// The regular file under `root` that a URL path names, or null: nothing outside the folder,
// no hidden files, no links leading out.
function resolve(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const relative = path.normalize(decoded.endsWith('/') ? decoded + 'index.html' : decoded).replace(/^[/\\]+/, '');
  if (relative.split(path.sep).some((part) => part.startsWith('.'))) return null;
  try {
    const real = fs.realpathSync(path.join(root, relative));
    if (!real.startsWith(root + path.sep)) return null;
    return fs.statSync(real).isFile() ? real : null;
  } catch {
    return null;
  }
}

const options = parse(process.argv.slice(2));
const server = http.createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = resolve(options.root, new URL(req.url, 'http://localhost').pathname);
  if (!file) {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const size = fs.statSync(file).size;
  res.writeHead(200, {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Content-Length': size,
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  });
  if (req.method === 'HEAD') {
    res.end();
    return;
  }
  fs.createReadStream(file).on('error', () => res.destroy()).pipe(res);
});
server.on('error', (e) => {
  process.stderr.write(`serve-web: cannot listen on ${options.host}:${options.port}: ${e.message}\n`);
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const { port } = server.address();
  const shown = options.host.includes(':') ? `[${options.host}]` : options.host;
  process.stdout.write(`http://${shown}:${port}/\n`);
  if (options.host === '0.0.0.0') {
    // Every address: a phone on the same network opens one of these.
    for (const list of Object.values(os.networkInterfaces()))
      for (const a of list || []) if (a.family === 'IPv4' && !a.internal) process.stdout.write(`  on the network: http://${a.address}:${port}/\n`);
  }
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
