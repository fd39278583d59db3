'use strict';
// Match server of the multiplayer sample: groups players of one game into matches and relays
// their match actions. Every payload is one packet text; what fails its checksum is dropped.
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const https = require('https');
const { Server } = require('socket.io');
const { CLASS, openPacket, makePacket } = require('./packet');

const USAGE = `usage: node server.js [--host H] [--port P] [--ping-interval MS] [--ping-timeout MS]
                      [--tls-cert FILE --tls-key FILE]
  --port 0 picks a free port; the chosen one is printed on stdout as "listening on H:P".`;

function parseArgs(argv) {
  const options = { host: '127.0.0.1', port: 3000, pingInterval: 25000, pingTimeout: 20000 };
  const numeric = { '--port': 'port', '--ping-interval': 'pingInterval', '--ping-timeout': 'pingTimeout' };
  for (let i = 0; i < argv.length; i++) {
    const flag = argv[i];
    const value = argv[i + 1];
    if (flag === '--help') { console.log(USAGE); process.exit(0); }
    if (value === undefined) { fail(`missing value for ${flag}`); }
    if (numeric[flag]) {
      const n = Number(value);
      if (!Number.isInteger(n) || n < 0 || n > (flag === '--port' ? 65535 : 3600000)) fail(`bad ${flag}`);
      options[numeric[flag]] = n;
    } else if (flag === '--host') {
      options.host = value;
    } else if (flag === '--tls-cert') {
      options.tlsCert = value;
    } else if (flag === '--tls-key') {
      options.tlsKey = value;
    } else {
      fail(`unknown flag ${flag}`);
    }
    i++;
  }
  if (!!options.tlsCert !== !!options.tlsKey) fail('--tls-cert and --tls-key go together');
  return options;
}

function fail(reason) {
  console.error(`match-server: ${reason}\n${USAGE}`);
  process.exit(2);
}

function log(line) {
  console.error(`[match-server] ${line}`);
}

// Open matches per game, oldest first; a match is open until it has been full once.
class Matchmaker {
  constructor() {
    this.matches = new Map();   // matchID -> match
    this.playerMatch = new Map(); // socket id -> matchID
  }

  join(playerID, request) {
    this.leave(playerID);
    let match = [...this.matches.values()].find(
      (m) => m.open && m.gameID === request.gameID && m.maxPlayers === request.maxPlayers &&
             Object.keys(m.players).length < m.maxPlayers);
    if (!match) {
      match = { gameID: request.gameID, maxPlayers: request.maxPlayers,
                matchID: crypto.randomUUID(), players: {}, open: true };
      this.matches.set(match.matchID, match);
    }
    match.players[playerID] = { socketID: playerID, name: request.name ?? null,
                                avatar: request.avatar ?? null, gender: request.gender };
    if (Object.keys(match.players).length >= match.maxPlayers) match.open = false;
    this.playerMatch.set(playerID, match.matchID);
    return match;
  }

  // The match the player was in, without the player; null when in none.
  leave(playerID) {
    const matchID = this.playerMatch.get(playerID);
    if (!matchID) return null;
    this.playerMatch.delete(playerID);
    const match = this.matches.get(matchID);
    delete match.players[playerID];
    if (Object.keys(match.players).length === 0) this.matches.delete(matchID);
    return match;
  }

  matchOf(playerID) {
    const matchID = this.playerMatch.get(playerID);
    return matchID ? this.matches.get(matchID) : null;
  }
}

function wireMatch(match) {
  return { gameID: match.gameID, maxPlayers: match.maxPlayers, matchID: match.matchID,
           players: match.players };
}

function matchUpdate(success, updaterSocketID, match) {
  return makePacket({ _class: CLASS.MatchUpdate, success, updaterSocketID,
                      match: match ? wireMatch(match) : null });
}

function isFindMatch(message) {
  return message && message._class === CLASS.FindMatch && typeof message.gameID === 'string' &&
         Number.isInteger(message.maxPlayers) && message.maxPlayers >= 1 &&
         message.maxPlayers <= 64 && (message.gender === 'MALE' || message.gender === 'FEMALE') &&
         (message.name === null || typeof message.name === 'string') &&
         (message.avatar === null || typeof message.avatar === 'string');
}

function start(options) {
  const server = options.tlsCert
    ? https.createServer({ cert: fs.readFileSync(options.tlsCert), key: fs.readFileSync(options.tlsKey) })
    : http.createServer();
  const io = new Server(server, { transports: ['websocket'], serveClient: false,
                                  pingInterval: options.pingInterval, pingTimeout: options.pingTimeout });
  const matchmaker = new Matchmaker();
  const room = (match) => `match:${match.matchID}`;

  io.on('connection', (socket) => {
    // Players are known by the Engine.IO session id, which is what clients can see.
    const playerID = socket.conn.id;
    log(`connected ${playerID}`);

    socket.on('findMatch', (packetText) => {
      const request = openPacket(packetText);
      if (!isFindMatch(request)) {
        log(`rejected findMatch from ${playerID}`);
        socket.emit('matchUpdate', matchUpdate(false, playerID, null));
        return;
      }
      const previous = matchmaker.matchOf(playerID);
      if (previous) {
        socket.leave(room(previous));
        const left = matchmaker.leave(playerID);
        io.to(room(left)).emit('matchUpdate', matchUpdate(true, playerID, left));
      }
      const match = matchmaker.join(playerID, request);
      socket.join(room(match));
      log(`${playerID} joined match ${match.matchID} (${Object.keys(match.players).length}/${match.maxPlayers})`);
      io.to(room(match)).emit('matchUpdate', matchUpdate(true, playerID, match));
    });

    socket.on('matchAction', (packetText) => {
      const match = matchmaker.matchOf(playerID);
      if (!match || openPacket(packetText) === null) {
        log(`dropped matchAction from ${playerID}`);
        return;
      }
      socket.to(room(match)).emit('matchAction', packetText);
    });

    socket.on('disconnect', (reason) => {
      log(`disconnected ${playerID} (${reason})`);
      const match = matchmaker.leave(playerID);
      if (match && Object.keys(match.players).length > 0) {
        io.to(room(match)).emit('matchUpdate', matchUpdate(true, playerID, match));
      }
    });
  });

  server.listen(options.port, options.host, () => {
    const { address, port } = server.address();
    console.log(`listening on ${address}:${port}`);
  });
  const stop = () => {
    io.close(() => process.exit(0));
    // Connections that do not close in time must not keep the process alive.
    setTimeout(() => process.exit(0), 1000).unref();
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

start(parseArgs(process.argv.slice(2)));
