// The web page in Debian's Chromium, headless, driven by Playwright's library: points of every
// kind against the reference cases, the messages of the refused ones, a file run of every kind
// against rumbex-cli's expected files, a dropped file, a cancelled run, the keyboard alone, the
// labels and contrast, and the page reloaded and converting with the network off.
//   node --test web/test/web.test.mjs   (web/test.sh serves the site and sets RUMBEX_WEB_URL)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const fixtures = join(root, 'tests', 'fixtures');
const url = process.env.RUMBEX_WEB_URL;
const kinds = ['geo-utm', 'geo-tme', 'tme-geo', 'tme-utm', 'tme-tme', 'utm-geo', 'utm-tme', 'utm-zona'];

// The cases of tests/fixtures/reference-points.txt: blocks of "key value" lines, the values
// words or quoted texts.
function readReferenceCases() {
  const text = readFileSync(join(fixtures, 'reference-points.txt'), 'utf8');
  const words = (value) => [...value.matchAll(/"([^"]*)"|(\S+)/g)].map((m) => m[1] ?? m[2]);
  return text.split(/\n\s*\n/).map((block) => {
    const entry = {};
    for (const line of block.split('\n')) {
      const match = /^(\w+)\s+(.*)$/.exec(line);
      if (match && !line.startsWith('#'))
        entry[match[1]] = match[2];
    }
    return entry;
  }).filter((entry) => entry.case).map((entry) => ({
    name: entry.case, kind: kinds.indexOf(entry.kind), input: words(entry.input),
    expect: entry.expect && words(entry.expect), tolerance: entry.tolerance,
    failure: entry.failure && words(entry.failure)[0],
  }));
}

// Degrees of a "g m s.sss" text.
function degreesOf(text) {
  const [d, m, s] = text.trim().split(/\s+/).map(Number);
  return d + m / 60 + s / 3600;
}

// Whether a result text is the expected one within the case's tolerance: metres for grid
// values, metres on the ground for a latitude and longitude pair (a zone or meridian as text).
function assertWithin(kase, got) {
  if (kase.tolerance === 'exact') {
    assert.deepEqual(got.slice(0, kase.expect.length), kase.expect, kase.name);
    return;
  }
  const [amount, unit] = kase.tolerance.split(/\s+/);
  const metres = Number(amount) * (unit === 'mm' ? 1e-3 : 1);
  if (kase.expect.length === 2) {
    const lat = degreesOf(kase.expect[0]);
    const north = (degreesOf(got[0]) - lat) * 110574;
    const east = (degreesOf(got[1]) - degreesOf(kase.expect[1])) * 111320 * Math.cos(lat * Math.PI / 180);
    assert.ok(Math.hypot(north, east) <= metres * 1.01, `${kase.name}: ${got} against ${kase.expect}`);
    return;
  }
  for (const i of [0, 1])
    assert.ok(Math.abs(Number(got[i]) - Number(kase.expect[i])) <= metres, `${kase.name}: ${got} against ${kase.expect}`);
  assert.equal(got[2], kase.expect[2], kase.name);
}

let browser;
let context;
let page;
// The addresses the browser asked of the network, not of the service worker's cache.
const requests = [];

async function openPage() {
  page = await context.newPage();
  page.setDefaultTimeout(10000);
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
}

async function typePoint(nKind, input) {
  await page.selectOption('#kind', { index: nKind });
  for (let i = 0; i < 4; ++i)
    if (await page.isVisible(`#input${i}`))
      await page.fill(`#input${i}`, input[i] ?? '');
  await page.click('#convert');
}

async function results() {
  return Promise.all([0, 1, 2].map((i) => page.inputValue(`#out${i}`)));
}

// Runs a data file through the page and gives the downloaded bytes.
async function runFile(nKind, name, bytes, { final, outputName, bDrop } = {}) {
  await page.selectOption('#kind', { index: nKind });
  if (bDrop) {
    await page.evaluate(({ fileName, data }) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(data)], fileName));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, { fileName: name, data: [...bytes] });
  } else {
    await page.check('#process-file');
    await page.setInputFiles('#input-file', { name, mimeType: 'application/octet-stream', buffer: bytes });
  }
  if (final !== undefined && await page.isVisible('#final-zone'))
    await page.fill('#final-zone', final);
  if (outputName !== undefined)
    await page.fill('#output-file', outputName);
  const downloaded = page.waitForEvent('download');
  downloaded.catch(() => {}); // a message came instead: the race below tells
  await page.click('#convert');
  // A message in place of the download says why, rather than a timeout.
  const message = page.waitForSelector('#message:not([hidden])').then(async () => { throw new Error(await page.textContent('#message')); });
  const download = await Promise.race([downloaded, message]);
  message.catch(() => {});
  return readFileSync(await download.path());
}

before(async () => {
  browser = await chromium.launch({ executablePath: process.env.RUMBEX_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'] });
  context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  context.on('response', (response) => {
    if (!response.fromServiceWorker())
      requests.push(response.url());
  });
  await openPage();
});

after(async () => {
  await browser?.close();
});

describe('a point', () => {
  test('geodetic 19 25 30.5 / 99 7 45.25 in UTM, under the dialog\'s labels', async () => {
    await typePoint(0, ['19 25 30.5', '99 7 45.25']);
    assert.deepEqual(await results(), ['2147874.307', '486432.821', '14']);
    for (const [label, field] of [['Zona', '#out2'], ['Norte (mts.)', '#out0'], ['Este (mts.)', '#out1']])
      assert.equal(await page.getByLabel(label, { exact: true }).and(page.locator(field)).count(), 1, label);
    const log = await page.inputValue('#log');
    assert.ok(log.endsWith('Conversión de Coordenadas Geodésicas a UTM\n       Norte \t      Este                Zona\n'
      + '2147874.307\t486432.821\t14\t\n\n'), log);
  });

  test('each kind shows the dialog\'s labels', async () => {
    const labels = [
      ['Latitud (g  m  s.sss)', 'Longitud (g  m  s.sss)', null, 'Zona Final'],
      ['Latitud (g  m  s.sss)', 'Longitud (g  m  s.sss)', null, 'MC Final (ggg  mm)'],
      ['Norte (mts.)', 'Este (mts.)', 'MC (ggg  mm)', null],
      ['Norte (mts.)', 'Este (mts.)', 'MC (ggg  mm)', 'Zona Final'],
      ['Norte (mts.)', 'Este (mts.)', 'MC (ggg  mm)', 'MC Final (ggg  mm)'],
      ['Norte (mts.)', 'Este (mts.)', 'Zona', null],
      ['Norte (mts.)', 'Este (mts.)', 'Zona', 'MC Final (ggg  mm)'],
      ['Norte (mts.)', 'Este (mts.)', 'Zona', 'Zona Final'],
    ];
    const selector = await page.$$eval('#kind option', (options) => options.map((o) => o.textContent));
    assert.deepEqual(selector, ['de Geodésicas a UTM', 'de Geodésicas a TME', 'de TME a Geodésicas', 'de TME a UTM',
      'de TME a TME', 'de UTM a Geodésicas', 'de UTM a TME', 'cambio de Zonas UTM']);
    for (const [nKind, expected] of labels.entries()) {
      await page.selectOption('#kind', { index: nKind });
      for (const [i, label] of expected.entries()) {
        assert.equal(await page.isVisible(`#input${i}`), label !== null, `${kinds[nKind]} field ${i}`);
        if (label)
          assert.equal(await page.textContent(`#label${i}`), label);
      }
    }
  });

  test('every reference case of every kind', async () => {
    const cases = readReferenceCases().filter((kase) => kase.expect);
    assert.deepEqual([...new Set(cases.map((kase) => kase.kind))].sort(), [0, 1, 2, 3, 4, 5, 6, 7]);
    for (const kase of cases) {
      await typePoint(kase.kind, kase.input);
      assert.equal(await page.isVisible('#message'), false, kase.name);
      assertWithin(kase, await results());
    }
  });

  test('every refused reference case shows its message, with the field at fault focused', async () => {
    const cases = readReferenceCases().filter((kase) => kase.failure);
    assert.ok(cases.length > 10);
    for (const kase of cases) {
      await typePoint(kase.kind, kase.input);
      assert.equal(await page.textContent('#message'), kase.failure, kase.name);
      const focused = await page.evaluate(() => document.activeElement.id);
      assert.match(focused, /^input[0-3]$/, kase.name);
    }
  });

  test('the field at fault is the one focused', async () => {
    const table = [
      [0, ['91 0 0', '99 0 0'], 'input0'],
      [0, ['19 0 0', '181 0 0'], 'input1'],
      [0, ['19 0 0', '99 0 0', '', '17'], 'input3'],
      [5, ['2147874.307', '486432.821', '10'], 'input2'],
      [5, ['2147874.307', '48x', '14'], 'input1'],
    ];
    for (const [nKind, input, field] of table) {
      await typePoint(nKind, input);
      assert.equal(await page.evaluate(() => document.activeElement.id), field, input.join('|'));
      assert.equal(await page.isVisible('#message'), true);
    }
  });
});

describe('a data file', () => {
  const inputs = ['geo', 'geo', 'tme', 'tme', 'tme', 'utm', 'utm', 'utm'];
  const finals = ['', '99 0', '', '', '102 30', '', '102 30', '14'];

  test('every kind downloads rumbex-cli\'s bytes, with CR LF', async () => {
    for (const [nKind, kind] of kinds.entries()) {
      const bytes = readFileSync(join(fixtures, 'runs', `${inputs[nKind]}.dat`));
      const got = await runFile(nKind, `${inputs[nKind]}.dat`, bytes, { final: finals[nKind], outputName: `${kind}.dat` });
      const expected = readFileSync(join(fixtures, 'runs', `${kind}.dat`), 'latin1').replace(/\n/g, '\r\n');
      assert.equal(got.toString('latin1'), expected, kind);
      const log = (await page.inputValue('#log')).trimEnd().split('\n');
      assert.equal(log.at(-2), `Se terminó de procesar el archivo ${inputs[nKind]}.dat`);
      assert.match(log.at(-1), /^Registros convertidos: \d+; comentarios copiados: \d+; registros no válidos escritos como comentario: \d+$/);
    }
  });

  test('a dropped file is the input', async () => {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    const bytes = readFileSync(join(fixtures, 'obra.dat'));
    const got = await runFile(5, 'obra.dat', bytes, { bDrop: true });
    assert.equal(await page.inputValue('#output-file'), 'obra-utm-geo.dat');
    assert.equal(got.toString('latin1'), readFileSync(join(fixtures, 'obra-geo.dat'), 'latin1').replace(/\n/g, '\r\n'));
  });

  test('a refused run says why, with the field at fault focused, and downloads nothing', async () => {
    const obra = readFileSync(join(fixtures, 'obra.dat'));
    const table = [
      [7, 'obra.dat', '17', 'El rango de la zona UTM final es de 11 a 16', 'final-zone'],
      [5, 'obra.dat', undefined, 'Error al abrir el archivo de salida ...\n"obra.dat" es el mismo archivo de entrada.', 'input-file'],
    ];
    let downloads = 0;
    page.on('download', () => ++downloads);
    for (const [nKind, outputName, final, text, field] of table) {
      await assert.rejects(runFile(nKind, 'obra.dat', obra, { final, outputName }), { message: text });
      assert.equal(await page.evaluate(() => document.activeElement.id), field, text);
    }
    assert.equal(downloads, 0);
  });

  test('"Cancelar" stops a long run where it is', async () => {
    const record = '2147874.307 486432.821 14 Cerro Alto\n';
    const bytes = Buffer.from(`Proyecto: Largo\nProyeccion: UTM\nFecha Proceso: 12/03/2002\n${record.repeat(400000)}`, 'latin1');
    await page.selectOption('#kind', { index: 5 });
    await page.check('#process-file');
    await page.setInputFiles('#input-file', { name: 'largo.dat', mimeType: 'text/plain', buffer: bytes });
    let downloads = 0;
    page.on('download', () => ++downloads);
    await page.click('#convert');
    await page.waitForSelector('#cancel-run:visible');
    await page.click('#cancel-run');
    await page.waitForSelector('#convert:visible');
    const log = (await page.inputValue('#log')).trimEnd().split('\n');
    assert.equal(log.at(-2), 'Se canceló el procesamiento del archivo largo.dat');
    assert.equal(downloads, 0);
  });
});

describe('the page', () => {
  test('works with the keyboard alone', async () => {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'kind');
    await page.keyboard.press('ArrowDown'); // de Geodésicas a TME
    const order = [];
    for (let i = 0; i < 5; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['process-file', 'input0', 'input1', 'input3', 'station']);
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.type('99 0');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.type('99 7 45.25');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.type('19 25 30.5');
    await page.keyboard.press('Enter');
    assert.deepEqual(await results(), ['2148733.801', '486427.392', '99 0']);
  });

  test('every field is labelled and its text has contrast', async () => {
    const faults = await page.evaluate(() => {
      const found = [];
      for (const field of document.querySelectorAll('input, select, textarea'))
        if (field.offsetParent && (!field.labels.length || !field.labels[0].textContent.trim()))
          found.push(`${field.id} has no label`);
      const rgb = (text) => text.match(/[\d.]+/g).map(Number);
      const luminance = ([r, g, b]) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
      const channel = (c) => ((c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
      const background = (node) => {
        for (; node; node = node.parentElement) {
          const colour = rgb(getComputedStyle(node).backgroundColor);
          if (colour.length === 3 || colour[3] > 0)
            return colour;
        }
        return [255, 255, 255];
      };
      for (const node of document.querySelectorAll('label, legend, button, input, select, textarea, p, h1, a, .note')) {
        if (!node.offsetParent)
          continue;
        const [light, dark] = [luminance(rgb(getComputedStyle(node).color)), luminance(background(node))].sort((a, b) => b - a);
        const ratio = (light + 0.05) / (dark + 0.05);
        if (ratio < 4.5)
          found.push(`${node.id || node.tagName}: contrast ${ratio.toFixed(2)}`);
      }
      return found;
    });
    assert.deepEqual(faults, []);
  });

  test('makes no request once loaded, and converts offline after a reload', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The first load may have gone to the network before the service worker took the page.
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    requests.length = 0;
    await typePoint(0, ['19 25 30.5', '99 7 45.25']);
    const bytes = readFileSync(join(fixtures, 'obra.dat'));
    await runFile(5, 'obra.dat', bytes, { outputName: 'obra-geo.dat' });
    assert.deepEqual(requests.filter((address) => address.startsWith('http')), []);

    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await typePoint(0, ['19 25 30.5', '99 7 45.25']);
    assert.deepEqual(await results(), ['2147874.307', '486432.821', '14']);
    const got = await runFile(5, 'obra.dat', bytes);
    assert.equal(got.toString('latin1'), readFileSync(join(fixtures, 'obra-geo.dat'), 'latin1').replace(/\n/g, '\r\n'));
    await context.setOffline(false);
  });
});
