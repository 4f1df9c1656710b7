// Puts the field's two art sheets from resources/art into one picture for the site, so the first
// frame waits for one request and one decode instead of two:
//   node ArtSheet.js RESOURCES_ART OUT.png
// The backgrounds (720 x 60) fill the top, the cells (320 x 20) lie under them at (0, 60), where
// the page's head reads them (index.html); the rest is black. Opaque, without a colour profile, so
// a canvas reads it back unchanged.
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
