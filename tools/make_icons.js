#!/usr/bin/env node
// Makes the role pictures' icons: for every icon named in assets/Art/RoleIcons.json, takes its shape from the
// Game Icons set (the npm package @iconify-json/game-icons, fetched by tools/setup-deps.sh) and rasterises it
// white on a clear ground with rsvg-convert, as OUT/Icons/<name>.png. The game tints and frames them.
// Usage: node tools/make_icons.js ICON_SET_JSON ART_TABLE OUT_DIR
// Without the icon set or rsvg-convert it says so and exits 0: the game then draws its cards without icons.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const [setFile, tableFile, outDir] = process.argv.slice(2);
if (!setFile || !tableFile || !outDir) {
  console.error('usage: make_icons.js ICON_SET_JSON ART_TABLE OUT_DIR');
  process.exit(2);
}
if (!fs.existsSync(setFile)) {
  console.log(`icons: ${setFile} missing (run tools/setup-deps.sh); role cards are drawn without icons`);
  process.exit(0);
}
try {
  execFileSync('rsvg-convert', ['--version'], { stdio: 'ignore' });
} catch (e) {
  console.log('icons: rsvg-convert missing (Debian librsvg2-bin); role cards are drawn without icons');
  process.exit(0);
}

const set = JSON.parse(fs.readFileSync(setFile, 'utf8'));
const table = JSON.parse(fs.readFileSync(tableFile, 'utf8')).RoleIcons || {};
const iconDir = path.join(outDir, 'Icons');
fs.mkdirSync(iconDir, { recursive: true });

const side = 128;
let made = 0;
for (const name of new Set(Object.values(table))) {
  if (typeof name !== 'string' || !/^[a-z0-9-]+$/.test(name)) continue;
  const icon = set.icons[name] || (set.aliases && set.aliases[name] && set.icons[set.aliases[name].parent]);
  if (!icon) {
    console.log(`icons: no icon "${name}" in the set`);
    continue;
  }
  const w = icon.width || set.width || 512;
  const h = icon.height || set.height || 512;
  const body = icon.body.replace(/currentColor/g, '#ffffff');
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">${body}</svg>`;
  const png = path.join(iconDir, `${name}.png`);
  execFileSync('rsvg-convert', ['-w', String(side), '-h', String(side), '-o', png], { input: svg });
  made += 1;
}
fs.writeFileSync(path.join(iconDir, 'LICENSE.txt'),
  'Icons by the Game Icons authors (Lorc, Delapouite and contributors), https://game-icons.net,\n' +
  'under the Creative Commons Attribution 3.0 licence (CC BY 3.0): https://creativecommons.org/licenses/by/3.0/\n' +
  'Taken from the npm package @iconify-json/game-icons; rasterised and tinted by Wallkeeper.\n');
console.log(`icons: ${made} icons in ${iconDir}`);
