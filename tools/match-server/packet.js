'use strict';
// Packet texts as the SDK writes them: JSON, zlib-compressed, base64-encoded, quoted; the
// envelope carries the message text and a checksum over it.
const crypto = require('crypto');
const zlib = require('zlib');

const NAMESPACE = 'com.orvo.game.common.webserver.zel';
const CLASS = {
  FindMatch: `${NAMESPACE}.multiplayer.FindMatch`,
  MatchUpdate: `${NAMESPACE}.multiplayer.MatchUpdate`,
};

function toText(json) {
  return JSON.stringify(zlib.deflateSync(Buffer.from(json, 'utf8')).toString('base64'));
}

// Throws on anything that is not a quoted base64 text of zlib data holding JSON.
function fromText(text) {
  const base64 = JSON.parse(text);
  if (typeof base64 !== 'string' || !/^[A-Za-z0-9+/]*={0,2}$/.test(base64)) {
    throw new Error('not a base64 text');
  }
  return JSON.parse(zlib.inflateSync(Buffer.from(base64, 'base64')).toString('utf8'));
}

function checkSum(messageData) {
  const md5 = crypto.createHash('md5').update(messageData, 'utf8').digest('hex');
  return crypto.createHash('sha1').update(messageData + md5, 'utf8').digest('hex');
}

// The message of a packet text whose checksum holds; null for anything else.
function openPacket(packetText) {
  try {
    if (typeof packetText !== 'string') return null;
    const packet = fromText(packetText);
    if (!packet || typeof packet.messageData !== 'string' ||
        packet.checkSum !== checkSum(packet.messageData)) {
      return null;
    }
    const message = fromText(packet.messageData);
    return message && typeof message === 'object' && !Array.isArray(message) ? message : null;
  } catch (error) {
    return null;
  }
}

// `message` must have "_class" as its first property.
function makePacket(message) {
  const messageData = toText(JSON.stringify(message));
  return toText(JSON.stringify({ messageData, checkSum: checkSum(messageData) }));
}

module.exports = { CLASS, checkSum, openPacket, makePacket };
