// The browser tests of the web build: the game served from build-web/site/ on 127.0.0.1,
// played in Debian's Chromium (headless, software GL) by touch at a phone's size and by
// mouse in a wide desktop window.
//   node tests/web/run.mjs [--site DIR] [--screenshots DIR] [--only TEXT]
// (--only runs the tests whose names hold TEXT.)
// Prints one line per test and "N passed, N failed"; exits non-zero when any failed.
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import puppeteer from 'puppeteer-core';

import * as game from './game_page.mjs';
import {serve} from './static_server.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const options = {site: resolve(here, '../../build-web/site'), screenshots: null, only: ''};
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  options[name] = name === 'only' ? process.argv[i + 1] : resolve(process.argv[i + 1]);
}

// The shortest solutions of level 1 and of level 96, which sends a block through a teleport
// on its fifth move (rows counted from the bottom, as the level checker prints them).
const kLevel1 = ['2,3L', '4,1D', '1,2L'];
const kLevel96 = ['3,4R', '4,4D', '5,4D', '4,5U', '4,2R', '3,3U', '5,3R'];
// A save where the fourth stage is open up to its 18th level, level 96.
const kSaveAtLevel96 = 'glisse-prefs 1\nint\tLEVELGROUP_UNLOCKED_3\t17\n';
// A save where the first stage is open up to level 17, its board of ten rows.
const kSaveAtLevel17 = 'glisse-prefs 1\nint\tLEVELGROUP_UNLOCKED_0\t16\n';

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function noErrors(page) {
  check(page.errors.length === 0, `the page reported errors: ${page.errors.join(' | ')}`);
}

async function screenshot(page, name) {
  if (options.screenshots) await page.screenshot({path: join(options.screenshots, name)});
}

// Menu → Jouer → level 1 → the three moves, as a player would; ends on the win panel.
async function winLevel1(page, touch) {
  await screenshot(page, touch ? 'web-menu.png' : 'web-desktop-menu.png');
  await game.tapText(page, 'Jouer', touch);
  await game.tapText(page, '1', touch);
  await game.waitForBoard(page);
  await screenshot(page, touch ? 'web-level.png' : 'web-desktop-level.png');
  for (const move of kLevel1) await game.dragMove(page, move, touch);
  await game.waitForText(page, '+100');
  await sleep(800);  // the panel's entrance
  await screenshot(page, touch ? 'web-win.png' : 'web-desktop-win.png');
}

const tests = [];
function test(name, body) {
  tests.push({name, body});
}

// The page downloads the whole wasm before its first frame: its size is a budget, so that
// growth shows here rather than on a phone.
const kWasmGzipBudget = 300 * 1024;
test('the game\'s wasm stays under its 300 KB gzip budget', async ({site}) => {
  const gzip = gzipSync(await readFile(join(site, 'glisse.wasm')), {level: 9}).length;
  check(gzip < kWasmGzipBudget, `glisse.wasm is ${(gzip / 1024).toFixed(0)} KB gzip, over its budget`);
});

test('phone, by touch: menu, Jouer, level 1 in three drags, the win panel with +100', async ({context, url}) => {
  const page = await game.openGame(context, url);
  check(await game.coins(page) === 0, 'a new game starts without coins');
  await winLevel1(page, true);
  check(await game.coins(page) === 100, 'the win pays 100 coins');
  noErrors(page);
});

// The smallest phone most players have, 360 CSS pixels across: the longer lines, the first
// level's explanation (what a new player reads first) and the booster shop's, are drawn at
// 12 CSS pixels or more (the size a phone's own texts keep to at least).
test('phone 360 px wide: the first level\'s explanation and the booster shop\'s line are drawn large enough to read', async ({context, url}) => {
  // Notes the size each text is drawn at, in CSS pixels.
  const noteSizes = (page) => page.evaluateOnNewDocument(() => {
    window.drawnTextPixels = {};
    const watch = () => {
      if (typeof GlisseWeb === 'undefined') return setTimeout(watch, 5);
      const paint = GlisseWeb.paint;
      GlisseWeb.paint = function (layout, pixels) {
        window.drawnTextPixels[layout.lines.join(' ')] = pixels / devicePixelRatio;
        return paint.apply(this, arguments);
      };
    };
    watch();
  });
  const page = await game.openGame(context, url, {...game.kPhone, width: 360, height: 640, deviceScaleFactor: 2}, null, noteSizes);
  await game.tapText(page, 'Jouer');
  await game.tapText(page, '1');
  await game.waitForBoard(page);
  const lines = ['Faites glisser une lettre : elle file jusqu\'au prochain obstacle. Formez le mot !',
                 'Des coups de pouce pour les mots coriaces'];
  await game.waitForText(page, lines[0]);
  await game.tapPicture(page, 'SpecialOffer1');
  await game.waitForText(page, lines[1]);
  const sizes = await page.evaluate((texts) => texts.map((text) => window.drawnTextPixels[text]), lines);
  check(sizes.every((pixels) => pixels >= 12), `drawn at ${sizes.join(', ')} CSS px`);
  noErrors(page);
});

// A phone reports a finger's movement once a frame, so a quick flick of one cell reaches the
// page in one or two moves, the first already far from where the finger landed. Level 1 has
// the largest cells, level 17 (ten rows) the smallest.
test('phone, by touch: a quick flick of one cell, in one or two moves, moves its block on a small and on the largest board', async ({context, url}) => {
  const boards = [{level: '1', move: '2,3L', rest: '2,1'}, {level: '17', move: '8,5R', rest: '8,8'}];
  for (const board of boards) {
    const page = await game.openGame(context, url, game.kPhone, kSaveAtLevel17);
    await game.tapText(page, 'Jouer');
    await game.tapText(page, board.level);
    const [r, c] = board.rest.split(',').map(Number);
    for (const moves of [1, 2]) {
      await game.flick(page, board.move, moves);
      const after = await game.waitUntil(page, 'the flicked block at rest', (d) => d.boardReady);
      check(after.blocks.some((b) => b.r === r && b.c === c),
            `level ${board.level}, a flick in ${moves} moves: ${JSON.stringify(after.blocks.map((b) => [b.r, b.c]))}`);
      await game.tapPicture(page, 'UndoButton');
      await game.waitForText(page, 'Coups : 0');
    }
    noErrors(page);
    await page.close();
  }
});

test('phone, by touch: a fingertip just beside a small button presses it', async ({context, url}) => {
  const page = await game.openGame(context, url);
  await game.tapText(page, 'Jouer');
  await game.tapText(page, '1');
  const board = await game.waitForBoard(page);
  const hint = board.buttons.find((b) => b.object === 'HintButton');
  check(hint.height < 40, `the hint button is drawn smaller than a fingertip (${hint.height} px)`);
  // Below the drawn button, within the 44 px a finger counts for.
  await game.tap(page, {x: hint.x, y: hint.y + 20});
  await game.waitUntil(page, 'the hint shown', (d) => game.findPicture(d, 'HintArrow'), 5);
  noErrors(page);
});

test('phone, by touch: a touch the system takes over (cancelled) presses nothing', async ({context, url}) => {
  const page = await game.openGame(context, url);
  const play = await game.waitForText(page, 'Jouer');
  // As when a swipe from the screen's edge turns into the system's back or home gesture.
  const session = await page.createCDPSession();
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  await touch('touchStart', [{x: play.x, y: play.y, id: 0}]);
  await sleep(60);
  await touch('touchCancel', []);
  await sleep(500);
  check(!game.findText(await game.describe(page), '26'), 'the level selection did not open');
  await game.tapText(page, 'Jouer');
  await game.waitForText(page, '26');
  noErrors(page);
});

test('phone: the coins survive a reload and a closed and reopened page', async ({context, url}) => {
  let page = await game.openGame(context, url);
  await winLevel1(page, true);
  await page.reload();
  await game.waitForText(page, 'Jouer', 20);
  let shown = await game.coins(page);
  check(shown === 100, `after a reload the counter shows 100, not ${shown}`);
  await page.close();
  page = await game.openGame(context, url);
  shown = await game.coins(page);
  check(shown === 100, `in a reopened page the counter shows 100, not ${shown}`);
  const saved = await page.evaluate(() => localStorage.getItem('glisse-prefs'));
  check(/^glisse-prefs 1\n/.test(saved) && /\tCOINS\t100\n/.test(saved), `the save holds the coins: ${saved}`);
  noErrors(page);
});

test('phone, by touch: a level with a teleport, won', async ({context, url}) => {
  const page = await game.openGame(context, url, game.kPhone, kSaveAtLevel96);
  await game.tapText(page, 'Jouer');
  const title = async () => (await game.waitUntil(page, 'the stage title', (d) => d.texts.some((t) => t.object === 'TitleText')))
      .texts.find((t) => t.object === 'TitleText').text;
  for (let stage = 0; stage < 3; stage++) {
    const before = await title();
    await game.tapPicture(page, 'NextStage');
    await game.waitUntil(page, 'the next stage', (d) => d.texts.some((t) => t.object === 'TitleText' && t.text !== before));
  }
  await screenshot(page, 'web-stage-4.png');
  await game.tapText(page, '18');
  await game.waitForBoard(page);
  let teleported = false;
  for (const [index, move] of kLevel96.entries()) {
    await game.dragMove(page, move);
    if (index === 4) {
      const seen = await game.waitUntil(page, 'the teleport effect', (d) => game.findPicture(d, 'TeleportEffect'), 3);
      teleported = Boolean(seen);
    }
  }
  check(teleported, 'the fifth move went through the teleport');
  await game.waitForText(page, '+100');
  noErrors(page);
});

test('phone: the sound starts with the first tap, and pauses while the page is out of sight', async ({context, url}) => {
  const page = await game.openGame(context, url);
  // Before it the browser decides (headless Chromium sometimes lets a page start sound
  // without a gesture); after it the sound must run.
  const state = () => page.evaluate(() => Module.glisseAudio && Module.glisseAudio.state);
  await game.tapText(page, 'Jouer');
  await game.waitForText(page, '1');
  // Resuming the sound is asynchronous: give it a moment, as a player's ear would.
  await page.waitForFunction(() => Module.glisseAudio && Module.glisseAudio.state === 'running', {timeout: 5000})
      .catch(async () => check(false, `after the first tap the sound runs (state ${await state()})`));
  const other = await context.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', {timeout: 5000});
  await page.waitForFunction(() => Module.glisseAudio.state === 'suspended', {timeout: 5000});
  await page.bringToFront();
  await page.waitForFunction(() => Module.glisseAudio.state === 'running', {timeout: 5000});
  noErrors(page);
});

// Shows another tab in front of `page` until the page is hidden, then the page again.
async function awayAndBack(page, context) {
  const other = await context.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', {timeout: 5000});
  await page.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'visible', {timeout: 5000});
  await other.close();
}

// Opens level 1 on `device`, by touch where it has a touch screen; resolves to the page, the
// board at rest and the block on 2,3, the first of the level's three moves.
async function openLevel1(context, url, device) {
  const page = await game.openGame(context, url, device);
  await game.tapText(page, 'Jouer', device.hasTouch);
  await game.tapText(page, '1', device.hasTouch);
  const board = await game.waitForBoard(page);
  return {page, board, block: board.blocks.find((b) => b.r === 2 && b.c === 3)};
}

// A button or finger let go while another tab or window is in front: the page never hears of
// the release. Back on the page the press is over: the mouse merely moving slides no block, and
// a new finger is heard.
test('desktop: a mouse button held on a block, let go while another tab or window is in front, slides nothing once back', async ({context, url}) => {
  const {page, board, block} = await openLevel1(context, url, game.kDesktop);
  const session = await page.createCDPSession();
  const mouse = (type, x, button) => session.send('Input.dispatchMouseEvent',
      {type, x, y: block.y, button, buttons: button === 'left' ? 1 : 0, clickCount: 1});
  const leavings = {
    'another tab': () => awayAndBack(page, context),
    'another window': () => page.evaluate(() => window.dispatchEvent(new FocusEvent('blur'))),
  };
  for (const [leaving, leave] of Object.entries(leavings)) {
    await mouse('mousePressed', block.x, 'left');
    await leave();
    for (let step = 1; step <= 4; step++) {
      await sleep(16);
      await mouse('mouseMoved', block.x - (board.unit * 1.3 * step) / 4, 'none');
    }
    await sleep(500);
    const after = await game.waitForBoard(page);
    check(after.blocks.some((b) => b.r === 2 && b.c === 3), `${leaving}: the block stayed on 2,3: ${JSON.stringify(after.blocks)}`);
    check(game.findText(after, 'Coups : 0'), `${leaving}: no move counted`);
  }
  await session.detach();
  noErrors(page);
});

test('phone: a finger held on a block, lifted while another tab is shown, leaves the next finger heard once back', async ({context, url}) => {
  const {page, board, block} = await openLevel1(context, url, game.kPhone);
  const session = await page.createCDPSession();
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  // The first finger's release never reaches the page: for the browser it stays down.
  const first = {x: block.x, y: block.y, id: 0};
  await touch('touchStart', [first]);
  await awayAndBack(page, context);
  const second = (along) => ({x: block.x - along, y: block.y, id: 1});
  await touch('touchStart', [first, second(0)]);
  for (let step = 1; step <= 4; step++) {
    await sleep(16);
    await touch('touchMove', [first, second((board.unit * 1.3 * step) / 4)]);
  }
  await touch('touchEnd', [first]);
  await touch('touchEnd', []);
  await game.waitForText(page, 'Coups : 1');
  await session.detach();
  noErrors(page);
});

test('phone: a free reward whose wait ended while the page was closed is ready when it opens', async ({context, url}) => {
  // The wait began eleven minutes ago, past the first reward's ten.
  const began = new Date(Date.now() - 11 * 60 * 1000).toISOString().replace('Z', '0000+00:00');
  const page = await game.openGame(context, url, game.kPhone, `glisse-prefs 1\ntext\tTIMED_REWARD_TIME\t${began}\n`);
  await game.waitUntil(page, 'the reward ready to claim', (d) => d.buttons.some((b) => b.object === 'ClaimButton' && b.interactable), 3)
      .catch(async () => check(false, `the stored wait was kept: ${await page.evaluate(() => localStorage.getItem('glisse-prefs'))}`));
  await game.tapPicture(page, 'ClaimButton');
  await game.waitForText(page, 'OK');
  check(await game.coins(page) === 100, 'the claim pays 100 coins');
  noErrors(page);
});

// The share of the canvas drawn brighter than the bars around the view, read just after the
// game's frame (the canvas keeps its picture only until the frame is shown).
function litShare(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
    const small = document.createElement('canvas');
    small.width = 40;
    small.height = 80;
    const context = small.getContext('2d');
    context.drawImage(Module.canvas, 0, 0, small.width, small.height);
    const pixels = context.getImageData(0, 0, small.width, small.height).data;
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 100 ? 1 : 0;
    done(lit / (small.width * small.height));
  })));
}

test('phone: a drawing context the phone took back while the game was away is drawn again once returned', async ({context, url}) => {
  const page = await game.openGame(context, url);
  check(await litShare(page) > 0.9, 'the menu is drawn');
  await page.evaluate(() => {
    window.loseContext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await page.waitForFunction(() => Module.canvas.getContext('webgl').isContextLost(), {timeout: 5000});
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => !Module.canvas.getContext('webgl').isContextLost(), {timeout: 5000})
      .catch(() => check(false, 'the context was not given back'));
  const deadline = Date.now() + 5000;
  while (await litShare(page) < 0.9) check(Date.now() < deadline, 'the menu is drawn again');
  await game.tapText(page, 'Jouer');
  await game.waitForText(page, '26');
  check(await litShare(page) > 0.9, 'the level selection is drawn');
  noErrors(page);
});

test('a damaged save is kept aside, never lost, and the game starts afresh', async ({context, url}) => {
  const damaged = 'not a save at all\n';
  const page = await game.openGame(context, url, game.kPhone, damaged);
  check(await game.coins(page) === 0, 'the game starts from defaults');
  const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('glisse-prefs.damaged-'))
                                           .map((k) => localStorage.getItem(k)));
  check(kept.length === 1 && kept[0] === damaged, `the damaged text is kept: ${JSON.stringify(kept)}`);
});

test('a second tab of the game leaves the first one\'s save alone', async ({context, url}) => {
  const first = await game.openGame(context, url);
  await winLevel1(first, true);
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForFunction(() => document.body.innerText.includes('autre onglet'), {timeout: 20000});
  const saved = await first.evaluate(() => localStorage.getItem('glisse-prefs'));
  check(/\tCOINS\t100\n/.test(saved), `the first tab's coins are still saved: ${saved}`);
  noErrors(first);
});

test('offline: once visited, the game reloads with the server stopped', async ({context, url, server}) => {
  const page = await game.openGame(context, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
                                    (location.reload(), false), {timeout: 20000}).catch(() => {});
  await game.waitForText(page, 'Jouer', 20);
  await server.close();
  await page.reload();
  await game.waitForText(page, 'Jouer', 20);
  await game.tapText(page, 'Jouer');
  await game.waitForText(page, '1');
  noErrors(page);
});

test('installable: the manifest and worker leave no installability errors', async ({browser, url}) => {
  // Not in a private profile, where nothing can be installed.
  const page = await game.openGame(browser.defaultBrowserContext(), url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const session = await page.createCDPSession();
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
  const manifest = await session.send('Page.getAppManifest');
  check(manifest.errors.length === 0, `manifest errors: ${JSON.stringify(manifest.errors)}`);
});

test('a new version replaces the cache of the old one', async ({context, url, site}) => {
  const page = await game.openGame(context, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const first = await page.evaluate(() => caches.keys());
  const worker = join(site, 'sw.js');
  const text = await readFile(worker, 'utf8');
  await writeFile(worker, text.replace(/var VERSION = '[^']*'/, "var VERSION = 'next'"));
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForFunction(
      () => caches.keys().then((k) => k.length === 1 && k[0] === 'glisse-next'), {timeout: 20000, polling: 200})
      .catch(() => {});
  const after = await page.evaluate(() => caches.keys());
  check(first.length === 1 && first[0] !== 'glisse-next', `first cache: ${JSON.stringify(first)}`);
  check(after.length === 1 && after[0] === 'glisse-next', `caches after the update: ${JSON.stringify(after)}`);
});

// Many hosts let a browser keep the files it fetched for a while; the new version's cache
// must still hold the new files, not the copies the browser kept from the old one.
test('a new version\'s cache holds its own files, where the host lets browsers keep the old ones', async ({context, site}) => {
  const keeping = await serve(site, 0, 600);
  try {
    const page = await game.openGame(context, keeping.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const pageScript = join(site, 'glisse-page.js');
    await writeFile(pageScript, `${await readFile(pageScript, 'utf8')}// the next version\n`);
    const worker = join(site, 'sw.js');
    await writeFile(worker, (await readFile(worker, 'utf8')).replace(/var VERSION = '[^']*'/, "var VERSION = 'next'"));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(() => caches.keys().then((k) => k.length === 1 && k[0] === 'glisse-next'), {timeout: 20000, polling: 200});
    const cached = await page.evaluate(() => caches.open('glisse-next')
        .then((cache) => cache.match('glisse-page.js')).then((response) => response.text()));
    check(cached.endsWith('// the next version\n'), 'the new cache holds the old version\'s glisse-page.js');
  } finally {
    await keeping.close();
  }
});

test('wide desktop window, by mouse: the portrait view letterboxed, level 1 won, the social page in a new tab', async ({context, url, browser}) => {
  const page = await game.openGame(context, url, game.kDesktop);
  const menu = await game.describe(page);
  const subtitle = menu.texts.find((t) => t.object === 'Subtitle');
  check(Math.abs(subtitle.x - game.kDesktop.width / 2) < 2, `the view is centred (its subtitle at x ${subtitle.x})`);
  check(menu.texts.every((t) => t.x > 500 && t.x < 1100), 'every text lies inside the central view');
  await game.tapPicture(page, 'SocialPageButton', false);
  const tab = await browser.waitForTarget((t) => t.url().startsWith('https://'), {timeout: 5000});
  check(tab.opener() && (await tab.opener().page()) === page, 'the social page opens in a new tab of the game');
  const social = await tab.page();
  if (social) await social.close();
  await page.bringToFront();
  await game.waitForText(page, 'Jouer');
  await game.tapText(page, 'Jouer', false);
  await game.waitForText(page, '1');
  await page.keyboard.press('Escape');
  await game.waitUntil(page, 'the menu again, after Escape', (d) => game.findText(d, 'Jouer') && !game.findText(d, '26'));
  await winLevel1(page, false);
  noErrors(page);
});

// Where the view lies on a page of `width` × `height`: the page's own shape, from the tall
// phone (9:19.5) to the squarer tablet (3:4), centred in it.
function viewOnPage(width, height) {
  const tall = Math.min(Math.max(height / width, 4 / 3), 19.5 / 9);
  const size = height / width > tall ? {width, height: width * tall} : {width: height / tall, height};
  return {...size, x: (width - size.width) / 2, y: (height - size.height) / 2};
}

// A finger held on the block of `move` while `change` changes the page's shape, moved a
// little after it, then lifted: the block stays where it was (what the finger was on is no
// longer under it).
async function holdThrough(page, move, change) {
  const [, r, c] = /^(\d+),(\d+)/.exec(move);
  const onBlock = (d) => d.blocks.find((b) => b.r === Number(r) && b.c === Number(c));
  const before = await game.waitForBoard(page);
  const block = onBlock(before);
  const moves = (d) => d.texts.find((t) => t.object === 'MoveText').text;
  const session = await page.createCDPSession();
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  const frames = async (count) => {
    const {frame} = await game.describe(page);
    await game.waitUntil(page, `${count} frames`, (d) => d.frame >= frame + count);
  };
  await touch('touchStart', [{x: block.x, y: block.y, id: 0}]);
  await touch('touchMove', [{x: block.x + 12, y: block.y, id: 0}]);  // a drag, short of a move
  await frames(2);
  await change();
  await touch('touchMove', [{x: block.x + 13, y: block.y + 3, id: 0}]);
  await touch('touchEnd', []);
  await frames(2);
  const after = await game.waitForBoard(page);
  check(onBlock(after) && moves(after) === moves(before), `the held block stayed on ${r},${c}: ${JSON.stringify(after.blocks)}`);
}

test('phone turned, then its browser bar shown, then upright again: the view takes each shape, taps and drags land', async ({context, url}) => {
  const page = await game.openGame(context, url);
  const shapes = [
    {name: 'sideways', width: 844, height: 390, step: () => game.tapText(page, 'Jouer').then(() => game.tapText(page, '1'))},
    {name: 'with the bar', width: 390, height: 700},
    {name: 'upright', width: 390, height: 844, held: true},
  ];
  const refit = async (shape) => {
    await page.setViewport({...game.kPhone, width: shape.width, height: shape.height});
    const wanted = viewOnPage(shape.width, shape.height);
    const shown = await game.waitUntil(page, `the view refitted ${shape.name} to ${JSON.stringify(wanted)}`,
        (d) => ['x', 'y', 'width', 'height'].every((k) => Math.abs(d.view[k] - wanted[k]) < 1.5));
    const outside = shown.texts.filter((t) => t.x < wanted.x || t.x > wanted.x + wanted.width || t.y < 0 || t.y > shape.height);
    check(outside.length === 0, `${shape.name}, texts outside the view: ${outside.map((t) => t.text)}`);
  };
  for (const [index, shape] of shapes.entries()) {
    await (shape.held ? holdThrough(page, kLevel1[index], () => refit(shape)) : refit(shape));
    if (shape.step) await shape.step();
    // One move of level 1 in each shape, at the blocks' new places; the last one wins.
    await game.dragMove(page, kLevel1[index]);
    if (index < 2) await game.waitForText(page, `Coups : ${index + 1}`);
    await screenshot(page, `web-${shape.name.replace(/ /g, '-')}.png`);
  }
  await game.waitForText(page, '+100');
  noErrors(page);
});

test('phone opened sideways: its pictures are painted sharp for the phone turned upright', async ({context, url}) => {
  const page = await game.openGame(context, url, {...game.kPhone, width: 844, height: 390});
  const {largestView} = await game.describe(page);
  const upright = viewOnPage(game.kPhone.width, game.kPhone.height);
  const ratio = game.kPhone.deviceScaleFactor;
  check(largestView.width >= upright.width * ratio - 1 && largestView.height >= upright.height * ratio - 1,
        `painted for ${JSON.stringify(largestView)}, upright the view is ${upright.width * ratio} × ${upright.height * ratio}`);
  await page.setViewport(game.kPhone);
  await game.waitUntil(page, 'the view upright', (d) => Math.abs(d.view.height - game.kPhone.height) < 1.5);
  await screenshot(page, 'web-opened-sideways-upright.png');
  noErrors(page);
});

test('phone with a notch and a home bar: nothing drawn under them, and touches land', async ({context, url}) => {
  const inset = {top: 47, bottom: 34};
  const page = await game.openGame(context, url, {...game.kPhone, safeArea: inset});
  const inside = (d) => [...d.texts, ...d.buttons].filter((t) => t.y < inset.top || t.y > game.kPhone.height - inset.bottom)
      .map((t) => `${t.text || t.object} at y ${t.y.toFixed(0)}`);
  check(inside(await game.describe(page)).length === 0, `under the notch or the home bar: ${inside(await game.describe(page))}`);
  // A finger on the bars around the game starts no zoom, scroll or selection either (Safari
  // zooms whatever the viewport says where touch-action allows it).
  const gestures = await page.evaluate((points) => points.map(([x, y]) => {
    const style = getComputedStyle(document.elementFromPoint(x, y));
    return `${style.touchAction}/${style.userSelect || style.webkitUserSelect}`;
  }), [[195, 10], [195, 420], [195, 830]]);
  check(gestures.every((g) => g === 'none/none'), `touch-action/user-select under a finger: ${gestures}`);
  await game.tapText(page, 'Jouer');
  await game.tapText(page, '1');
  await game.waitForBoard(page);
  await game.dragMove(page, kLevel1[0]);
  await game.waitForText(page, 'Coups : 1');
  const level = await game.describe(page);
  check(inside(level).length === 0, `on the level, under the notch or the home bar: ${inside(level)}`);
  await screenshot(page, 'web-notch-level.png');
  noErrors(page);
});

async function main() {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--disable-gpu-sandbox'],
  });
  let passed = 0;
  let failed = 0;
  try {
    for (const {name, body} of tests.filter((t) => t.name.includes(options.only))) {
      // Each test has a fresh profile (storage, worker, caches) and a copy of the site.
      const site = await mkdtemp(join(tmpdir(), 'glisse-site-'));
      await cp(options.site, site, {recursive: true});
      const server = await game.serveOnce(serve, site);
      const context = await browser.createBrowserContext();
      const started = Date.now();
      try {
        await body({browser, context, url: server.url, server, site});
        passed++;
        console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        failed++;
        console.log(`FAIL  ${name}\n      ${error.message.split('\n')[0]}`);
      } finally {
        await context.close().catch(() => {});
        await server.close().catch(() => {});
        await rm(site, {recursive: true, force: true});
      }
    }
  } finally {
    await browser.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed === 0 ? 0 : 1;
}

await main();
