// The page's texts.js, written from the game's table of texts while the site is put together (and
// put into the site): it parses, both languages carry every text the page and its script ask for,
// and quotes, line breaks and umlauts come through unchanged.
// Run with node: node texts_check.js <site folder> <texts.js>.
'use strict';
const fs = require('fs');
const path = require('path');
const assert = require('assert');

const site = process.argv[2];
const texts = new Function(fs.readFileSync(process.argv[3], 'utf8') + '\nreturn ParzellaTexts;')();
// The page and its dialogs, which come as a file of their own.
const page = ['index.html', 'dialogs.html'].map(f => fs.readFileSync(path.join(site, f), 'utf8')).join('\n');

// The names the page looks up: its data-hint, data-start-hint, data-text, data-name and data-label
// attributes, and those its script asks for by name (the message dialogs, the buttons' captions, the
// score line, the pause text, the banner, the rules' memos, the word before a key...).
const wanted = new Set(['score', 'pause', 'pauseTouch', 'banner', 'bannerAtStart', 'rulesText', 'rulesName', 'yes', 'no', 'ok',
                        'ended', 'giveUpQ', 'endGameQ', 'nextLevel', 'gameOver', 'keyWord']);
for (const m of page.matchAll(/data-(?:hint|start-hint|text|name|label)="([A-Za-z]+)"/g)) wanted.add(m[1]);

for (const lang of ['de', 'en']) {
  for (const name of wanted) {
    assert.strictEqual(typeof texts[lang][name], 'string', `${lang}.${name} is missing`);
    assert.ok(texts[lang][name].length > 0, `${lang}.${name} is empty`);
  }
}
assert.deepStrictEqual(Object.keys(texts.de).sort(), Object.keys(texts.en).sort());
assert.strictEqual(fs.readFileSync(path.join(site, 'texts.js'), 'utf8'), fs.readFileSync(process.argv[3], 'utf8'),
                   'the site does not hold these texts');

// Texts that show the writing of the file: quotes, line breaks, umlauts and the score's holes.
assert.strictEqual(texts.en.ended, 'Goodbye! "New game" starts the next round.');
assert.strictEqual(texts.de.ended, 'Auf Wiedersehen! „Neues Spiel“ beginnt die nächste Runde.');
assert.ok(texts.de.terms.startsWith('Nutzungsbedingungen\n\nParzella ist Freeware.'));
assert.ok(texts.de.terms.includes('\n\nÜber Anregungen'));
assert.strictEqual(texts.de.score, '  Punkte: {score}     Stufe: {level}');
assert.strictEqual(texts.en.score, '  Score: {score}     Level: {level}');
// The language buttons read in their own language, whichever is chosen.
for (const lang of ['de', 'en']) {
  assert.strictEqual(texts[lang].speakGerman, 'Ich spreche deutsch.');
  assert.strictEqual(texts[lang].speakEnglish, 'I speak english.');
}
// The manifest's description, which the browser shows when it offers to install the game, is the
// table's, in German as every start is.
const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
assert.strictEqual(manifest.lang, 'de');
assert.strictEqual(manifest.description, texts.de.description);
assert.ok(manifest.description.startsWith('Ein Legespiel'));
// Without scripts the page says so in both languages, in the table's words.
const noscript = page.match(/<noscript>([\s\S]*?)<\/noscript>/);
assert.ok(noscript, 'the page has a <noscript> text');
assert.ok(noscript[1].includes(`<p lang="de">${texts.de.noscript}</p>`), noscript[1]);
assert.ok(noscript[1].includes(`<p lang="en">${texts.en.noscript}</p>`), noscript[1]);
assert.ok(!page.includes('@PARZELLA_'), 'every build setting is filled in');
console.log(`texts.js: ${wanted.size} texts in both languages`);
