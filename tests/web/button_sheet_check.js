// The buttons' pictures on the site's sheets are those of resources/buttons, pixel for pixel, where
// the page's style rules say they are, at both pixel ratios. The pictures are read with
// ImageMagick's `stream`, not with the code that made the sheets:
//   node button_sheet_check.js SITE RESOURCES_BUTTONS
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const [site, from] = process.argv.slice(2);
const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
const faults = [];

function read(file) {
  const [width, height] = execFileSync('identify', ['-format', '%w %h', file], { encoding: 'utf8' }).split(' ').map(Number);
  const pixels = execFileSync('stream', ['-map', 'rgba', '-storage-type', 'char', file, '-'], { maxBuffer: 1 << 24 });
  return { width, height, pixels };
}

const sheets = [read(path.join(site, 'buttons', 'sheet.png')), read(path.join(site, 'buttons', 'sheet@2x.png'))];
const size = /\.pic \{[^}]*background-size: (\d+)px (\d+)px/.exec(page);
if (!size || Number(size[1]) !== sheets[0].width || Number(size[2]) !== sheets[0].height)
  faults.push(`the style's sheet size ${size && size.slice(1).join(' x ')} is not the sheet's ${sheets[0].width} x ${sheets[0].height}`);
if (sheets[1].width !== 2 * sheets[0].width || sheets[1].height !== 2 * sheets[0].height)
  faults.push('sheet@2x.png is not twice sheet.png');

// Compares a picture with the sheet's pixels from column x on; returns the first differing pixel.
function differs(sheet, picture, x) {
  for (let y = 0; y < picture.height; ++y)
    for (let i = 0; i < picture.width; ++i)
      for (let c = 0; c < 4; ++c)
        if (x + i >= sheet.width || sheet.pixels[(y * sheet.width + x + i) * 4 + c] !== picture.pixels[(y * picture.width + i) * 4 + c])
          return `(${i}, ${y})`;
  return null;
}

// Every picture the page shows on a button, and every picture in resources/buttons.
const shown = new Set([...page.matchAll(/class="pic (\w+)"/g)].map(m => m[1]));
const kept = new Set(fs.readdirSync(from).filter(f => /^\w+\.png$/.test(f)).map(f => f.slice(0, -4)));
for (const name of kept) if (!shown.has(name)) faults.push(`no button shows ${name}.png`);

for (const name of shown) {
  const rule = new RegExp(`\\.pic\\.${name} \\{ width: (\\d+)px; height: (\\d+)px; background-position: (-?\\d+)px 0; \\}`).exec(page);
  if (!rule || !kept.has(name)) {
    faults.push(`the button picture ${name} has ${rule ? 'no file in resources' : 'no style rule'}`);
    continue;
  }
  const [w, h, x] = [Number(rule[1]), Number(rule[2]), -Number(rule[3])];
  [`${name}.png`, `${name}@2x.png`].forEach((file, k) => {
    const picture = read(path.join(from, file));
    const scale = k + 1;
    // The sound switch's picture holds its two faces side by side; its rule shows one at a time.
    const faces = name === 'sound' ? 2 : 1;
    if (picture.width !== w * faces * scale || picture.height !== h * scale)
      faults.push(`${file} is ${picture.width} x ${picture.height}, the rule says ${w * faces} x ${h} at ${scale}x`);
    const at = differs(sheets[k], picture, x * scale);
    if (at) faults.push(`${file} differs from the sheet at ${at}`);
  });
}

if (faults.length) {
  console.error(faults.join('\n'));
  process.exit(1);
}
console.log(`buttons: ${shown.size} pictures on the sheets at 1x and 2x`);
