// Puts the pictures of the toolbar and the field buttons from resources/buttons into one sheet per
// pixel ratio, so the page asks for one picture instead of fifteen, and writes the style rules that
// show each picture by its place on the sheet:
//   node ButtonSheet.js RESOURCES_BUTTONS OUT_DIR > rules.css
// The sound switch's two faces come first: its loudspeaker, and at -16px the greyed form a disabled
// switch would show.
// Reads and writes 8-bit RGBA PNGs without interlace (what tools/artgen makes).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const NAMES = ['sound', 'new', 'pause', 'back', 'highscore', 'exit', 'tongue', 'rules', 'info',
  'left', 'right', 'horiz', 'vert', 'blast', 'giveup'];

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function readPng(file) {
  const data = fs.readFileSync(file);
  let at = 8;
  let width = 0;
  let height = 0;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 6 || body[12] !== 0) throw new Error(`${file}: not 8-bit RGBA without interlace`);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * 4;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= 4 ? pixels[y * stride + x - 4] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y > 0 ? pixels[(y - 1) * stride + x - 4] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(`${file}: unknown filter ${filter}`);
      pixels[y * stride + x] = v & 0xff;
    }
  }
  return { width, height, pixels };
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

function writePng(file, { width, height, pixels }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) pixels.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]));
}

function sheet(pictures) {
  const width = pictures.reduce((w, p) => w + p.width, 0);
  const height = Math.max(...pictures.map(p => p.height));
  const pixels = Buffer.alloc(width * height * 4);
  let x0 = 0;
  for (const p of pictures) {
    for (let y = 0; y < p.height; ++y) p.pixels.copy(pixels, (y * width + x0) * 4, y * p.width * 4, (y + 1) * p.width * 4);
    x0 += p.width;
  }
  return { width, height, pixels };
}

const [from, out] = process.argv.slice(2);
const one = NAMES.map(n => readPng(path.join(from, `${n}.png`)));
const two = NAMES.map(n => readPng(path.join(from, `${n}@2x.png`)));
two.forEach((p, i) => {
  if (p.width !== 2 * one[i].width || p.height !== 2 * one[i].height) throw new Error(`${NAMES[i]}@2x.png is not twice ${NAMES[i]}.png`);
});
const sheet1 = sheet(one);
writePng(path.join(out, 'sheet.png'), sheet1);
writePng(path.join(out, 'sheet@2x.png'), sheet(two));
const rules = [
  '.pic { display: block; background-image: url(buttons/sheet.png);',
  '  background-image: image-set(url(buttons/sheet.png) 1x, url(buttons/sheet@2x.png) 2x);',
  `  background-size: ${sheet1.width}px ${sheet1.height}px; background-repeat: no-repeat; }`,
];
let x = 0;
NAMES.forEach((n, i) => {
  const w = n === 'sound' ? one[i].width / 2 : one[i].width;
  rules.push(`.pic.${n} { width: ${w}px; height: ${one[i].height}px; background-position: ${-x}px 0; }`);
  x += one[i].width;
});
process.stdout.write(rules.join('\n') + '\n');
