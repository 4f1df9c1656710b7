// Puts the pictures of the toolbar and the field buttons from resources/buttons into one sheet per
// pixel ratio, so the page asks for one picture instead of fifteen, and writes the style rules that
// show each picture by its place on the sheet:
//   node ButtonSheet.js RESOURCES_BUTTONS OUT_DIR > rules.css
// The sound switch's two faces come first: its loudspeaker, and at -16px the greyed form a disabled
// switch would show.
'use strict';
const path = require('path');
const { readPng, writePng } = require('./Png.js');

const NAMES = ['sound', 'new', 'pause', 'back', 'highscore', 'exit', 'tongue', 'rules', 'info',
  'left', 'right', 'horiz', 'vert', 'blast', 'giveup'];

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
