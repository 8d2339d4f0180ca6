'use strict';
// An https picture service on 127.0.0.1 for the friends' pictures, with a certificate made
// for the run: each friend's id answers with its own body, as a social service's would.
const https = require('https');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

function certificate() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pictures-'));
  const key = path.join(dir, 'key.pem');
  const cert = path.join(dir, 'cert.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=127.0.0.1',
                           '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', key, '-out', cert], { stdio: 'ignore' });
  const pair = { key: fs.readFileSync(key), cert: fs.readFileSync(cert) };
  fs.rmSync(dir, { recursive: true, force: true });
  return pair;
}

// answers: id -> (response) => void, called for "/ID/picture".
function servePictures(answers) {
  const server = https.createServer(certificate(), (request, response) => {
    const id = /^\/(\d+)\/picture/.exec(request.url);
    const answer = id && answers[id[1]];
    response.setHeader('Access-Control-Allow-Origin', '*');
    if (!answer) { response.writeHead(404); response.end(); return; }
    server.asked.push(id[1]);
    answer(response);
  });
  server.asked = [];
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = { servePictures };
