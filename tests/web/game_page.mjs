// The game in a browser page, driven like a player: taps and drags by touch (the DevTools
// protocol's real touch events) or by mouse, at places the page itself reports.
import {setTimeout as sleep} from 'node:timers/promises';

export const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
export const kDesktop = {width: 1600, height: 900, deviceScaleFactor: 1, isMobile: false, hasTouch: false};

// What the game shows: {frame, scene, view: {x, y, width, height}, largestView: {width, height}, unit, cell, texts: [{text, object, x, y}], blocks: [{r, c, x, y}]}.
export async function describe(page) {
  return JSON.parse(await page.evaluate(() => UTF8ToString(_glisse_describe_page())));
}

// Waits until `test(description)` holds; returns that description.
export async function waitUntil(page, what, test, seconds = 15) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    last = await describe(page).catch(() => null);
    if (last && test(last)) return last;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}; the page shows ${JSON.stringify(last && last.texts.map((t) => t.text))}`);
}

export function findPicture(description, object) {
  return (description.pictures || []).find((p) => p.object === object);
}

export function findText(description, text) {
  return (description.texts || []).find((t) => t.text === text);
}

export async function waitForText(page, text, seconds) {
  const description = await waitUntil(page, `"${text}"`, (d) => findText(d, text), seconds);
  return findText(description, text);
}

// Opens the game at `url` in a new page of `context` shaped like `device` (with its
// `safeArea` insets, in CSS pixels, when it has a notch or a home bar); `save`, when given,
// is the save's text stored before the game starts; `prepare(page)`, when given, runs before
// the page loads.
export async function openGame(context, url, device = kPhone, save = null, prepare = null) {
  const page = await context.newPage();
  if (prepare) await prepare(page);
  if (save !== null) {
    await page.evaluateOnNewDocument((text) => {
      try {
        if (location.protocol === 'http:' && localStorage.getItem('glisse-prefs') === null) {
          localStorage.setItem('glisse-prefs', text);
        }
      } catch {
        // a document without storage (about:blank)
      }
    }, save);
  }
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  const {safeArea, ...viewport} = device;
  if (safeArea) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, right: 0, bottom: 0, left: 0, ...safeArea}});
  }
  await page.setViewport(viewport);
  await page.goto(url);
  await waitForText(page, 'Jouer', 20);
  return page;
}

// A pointer that is a finger on a touch page and the mouse elsewhere.
export function pointer(page, touch) {
  const touchscreen = page.touchscreen;
  const mouse = page.mouse;
  return {
    down: (x, y) => (touch ? touchscreen.touchStart(x, y) : mouse.move(x, y).then(() => mouse.down())),
    move: (x, y) => (touch ? touchscreen.touchMove(x, y) : mouse.move(x, y)),
    up: () => (touch ? touchscreen.touchEnd() : mouse.up()),
  };
}

export async function tap(page, at, touch = true) {
  const p = pointer(page, touch);
  await p.down(at.x, at.y);
  await sleep(60);
  await p.up();
}

export async function tapText(page, text, touch = true) {
  await tap(page, await waitForText(page, text), touch);
}

export async function tapPicture(page, object, touch = true) {
  const description = await waitUntil(page, object, (d) => findPicture(d, object));
  await tap(page, findPicture(description, object), touch);
}

// The coins the counter shows.
export async function coins(page) {
  const counter = await waitUntil(page, 'the coin counter', (d) => d.texts.some((t) => t.object === 'CoinsText'));
  return Number(counter.texts.find((t) => t.object === 'CoinsText').text);
}

const kSteps = {L: [-1, 0], R: [1, 0], U: [0, -1], D: [0, 1]};

// Waits until the board has landed and takes moves.
export async function waitForBoard(page) {
  return waitUntil(page, 'the board at rest', (d) => d.boardReady && d.blocks.length > 0);
}

// Drags the block on cell "r,c" (rows from the bottom) in direction L, R, U or D, like a
// player's swipe, once the board is at rest.
export async function dragMove(page, move, touch = true) {
  const [, r, c, direction] = /^(\d+),(\d+)([LRUD])$/.exec(move);
  const board = await waitForBoard(page);
  const block = board.blocks.find((b) => b.r === Number(r) && b.c === Number(c));
  if (!block) throw new Error(`no block on ${r},${c}: ${JSON.stringify(board.blocks)}`);
  const [dx, dy] = kSteps[direction];
  const length = board.unit * 1.3;
  const p = pointer(page, touch);
  await p.down(block.x, block.y);
  for (let step = 1; step <= 4; step++) {
    await sleep(16);
    await p.move(block.x + (dx * length * step) / 4, block.y + (dy * length * step) / 4);
  }
  await p.up();
  await sleep(100);
}

// Flicks the block on cell "r,c" one cell's length in direction L, R, U or D, the finger's
// path reported in `moves` touch moves (a quick flick: the phone reports the finger once a
// frame), once the board is at rest.
export async function flick(page, move, moves) {
  const [, r, c, direction] = /^(\d+),(\d+)([LRUD])$/.exec(move);
  const board = await waitForBoard(page);
  const block = board.blocks.find((b) => b.r === Number(r) && b.c === Number(c));
  if (!block) throw new Error(`no block on ${r},${c}: ${JSON.stringify(board.blocks)}`);
  const [dx, dy] = kSteps[direction];
  const session = await page.createCDPSession();
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  await touch('touchStart', [{x: block.x, y: block.y, id: 0}]);
  for (let step = 1; step <= moves; step++) {
    const along = (board.cell * step) / moves;
    await touch('touchMove', [{x: block.x + dx * along, y: block.y + dy * along, id: 0}]);
  }
  await touch('touchEnd', []);
  await session.detach();
}

// A server that may be closed twice (a test stops it, then the runner).
export async function serveOnce(serve, folder) {
  const server = await serve(folder);
  let closed = null;
  return {url: server.url, close: () => (closed = closed || server.close())};
}
