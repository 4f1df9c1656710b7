// Puts the field's two art sheets from resources/art into one picture for the site, and beside it
// the pixels the first frame needs, unpacked:
//   node ArtSheet.js RESOURCES_ART OUT.png
// The picture: the backgrounds (720 x 60) fill the top, the cells (320 x 20) lie under them at
// (0, 60), where boot.js reads them; the rest is black. Opaque, without a colour profile, so a
// canvas reads it back unchanged.
// Beside it, as R, G, B, A bytes row by row: cells.rgba (320 x 20) and back-0.rgba .. back-11.rgba,
// one 60 x 60 pattern each. The first frame takes these two of them (38 KB, less than the picture's
// 77) without waiting for a picture's decoding, which the browser does only once the page is parsed.
'use strict';
const path = require('path');
const { readPng, writePng } = require('./Png.js');

const [from, out] = process.argv.slice(2);
const backgrounds = readPng(path.join(from, 'backgrounds.png'));
const cells = readPng(path.join(from, 'cells.png'));
for (const [p, name, w, h] of [[backgrounds, 'backgrounds', 720, 60], [cells, 'cells', 320, 20]]) {
  if (p.width !== w || p.height !== h) throw new Error(`${name}.png is ${p.width} x ${p.height}, not ${w} x ${h}`);
}
const width = 720;
const height = 80;
const pixels = Buffer.alloc(width * height * 4);
for (let i = 3; i < pixels.length; i += 4) pixels[i] = 255;
backgrounds.pixels.copy(pixels, 0);
for (let y = 0; y < 20; ++y) cells.pixels.copy(pixels, ((60 + y) * width) * 4, y * 320 * 4, (y + 1) * 320 * 4);
writePng(out, { width, height, pixels }, { opaque: true });

const fs = require('fs');
const dir = path.dirname(out);
fs.writeFileSync(path.join(dir, 'cells.rgba'), cells.pixels);
for (let i = 0; i < 12; ++i) {
  const pattern = Buffer.alloc(60 * 60 * 4);
  for (let y = 0; y < 60; ++y) backgrounds.pixels.copy(pattern, y * 240, (y * 720 + i * 60) * 4, (y * 720 + i * 60 + 60) * 4);
  fs.writeFileSync(path.join(dir, `back-${i}.rgba`), pattern);
}
