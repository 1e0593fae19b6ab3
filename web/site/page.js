// The form: the dialog's fields laid out for the chosen kind from the core's own table, its
// "Convertir" (and Enter) on a point or a data file, the results and the log.
import { loadCore } from './core.js';

const $ = (id) => document.getElementById(id);
const form = $('dialog');
const kindSelect = $('kind');
const inputs = [0, 1, 2, 3].map((i) => $(`input${i}`));
const results = [0, 1, 2].map((i) => $(`out${i}`));
const processFile = $('process-file');
const inputFile = $('input-file');
const outputFile = $('output-file');
const finalZone = $('final-zone');
const fileFields = [inputFile, outputFile, finalZone];
const message = $('message');
const log = $('log');

let core = null;
let kinds = [];
let chosenFile = null;
// Whether the user typed the output's name: else it follows the input and the kind.
let bOutputTyped = false;
let worker = null;
let bRunning = false;

// The log's lines: a point's three lines and an empty one, a file run's two.
function appendLog(lines, bSpaced) {
  log.value += lines.map((line) => `${line}\n`).join('') + (bSpaced ? '\n' : '');
  log.scrollTop = log.scrollHeight;
}

function showMessages(texts, field) {
  message.textContent = texts.join('\n');
  message.hidden = texts.length === 0;
  if (field)
    field.focus();
}

function defaultOutputName() {
  if (!chosenFile)
    return '';
  const base = chosenFile.name.replace(/\.[^.]*$/, '');
  return `${base}-${kinds[kindSelect.selectedIndex].cliName}.dat`;
}

// The kind's labels, and its hidden fields out of sight and out of the Tab order.
function applyKindLayout() {
  const kind = kinds[kindSelect.selectedIndex];
  kind.fields.forEach((label, i) => {
    $(`label${i}`).textContent = label;
    inputs[i].parentElement.hidden = label === '';
  });
  $('final-zone-label').textContent = kind.fields[3];
  $('final-zone-field').hidden = kind.fields[3] === '';
  kind.results.forEach((label, i) => { $(`out-label${i}`).textContent = label; });
  $('out-zone-field').hidden = kind.results[2] === '';
  // A result of the kind before would stand under this kind's labels.
  for (const result of results)
    result.value = '';
  if (!bOutputTyped)
    outputFile.value = defaultOutputName();
}

function applyFileMode() {
  for (const field of fileFields)
    field.disabled = !processFile.checked;
}

function chooseFile(file) {
  chosenFile = file;
  $('input-file-name').textContent = file ? file.name : '';
  processFile.checked = true;
  applyFileMode();
  if (!bOutputTyped)
    outputFile.value = defaultOutputName();
}

function convertPoint() {
  const answer = core.point(kindSelect.selectedIndex, inputs.map((input) => input.value), $('station').value,
    results.map((result) => result.value));
  if (answer.message) {
    showMessages([answer.message], inputs[answer.field] || null);
    return;
  }
  showMessages([]);
  answer.results.forEach((text, i) => { results[i].value = text; });
  appendLog(answer.log, true);
}

function download(bytes, name) {
  const link = $('download-link');
  if (link.href.startsWith('blob:'))
    URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  link.textContent = `Descargar ${name}`;
  $('download').hidden = false;
  link.click();
}

function showRun(bShown) {
  bRunning = bShown;
  $('convert').hidden = bShown;
  $('progress').hidden = !bShown;
  $('progress').value = 0;
  $('cancel-run').hidden = !bShown;
  if (bShown)
    $('cancel-run').focus();
  else
    $('convert').focus();
}

async function convertFile() {
  showMessages([]);
  const bytes = chosenFile ? await chosenFile.arrayBuffer() : new ArrayBuffer(0);
  const inputName = chosenFile ? chosenFile.name : '';
  const outputName = outputFile.value;
  showRun(true);
  worker.postMessage({ type: 'run', kind: kindSelect.selectedIndex, final: finalZone.value, inputName,
    outputName, bytes }, [bytes]);
  const { result, output } = await new Promise((resolve) => {
    worker.onmessage = (event) => {
      if (event.data.type === 'progress') {
        const { nRead, nTotal } = event.data;
        $('progress').value = nTotal ? Math.min(nRead, nTotal) * 100 / nTotal : 0;
      } else
        resolve(event.data);
    };
  });
  showRun(false);
  if (result.log.length)
    appendLog(result.log, false);
  const field = result.field === 3 ? finalZone : result.messages.length ? inputFile : null;
  showMessages(result.messages, field);
  if (output)
    download(output, outputName);
}

form.addEventListener('submit', (event) => {
  event.preventDefault();
  if (!core || bRunning)
    return;
  if (processFile.checked)
    convertFile();
  else
    convertPoint();
});

// Enter converts from every field, the selector and the check box too, as in the dialog.
form.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && (event.target === kindSelect || event.target.type === 'checkbox')) {
    event.preventDefault();
    form.requestSubmit();
  } else if (event.key === 'Escape' && bRunning)
    worker.postMessage({ type: 'cancel' });
});
$('cancel-run').addEventListener('click', () => worker.postMessage({ type: 'cancel' }));
kindSelect.addEventListener('change', applyKindLayout);
processFile.addEventListener('change', applyFileMode);
inputFile.addEventListener('change', () => chooseFile(inputFile.files[0] || null));
outputFile.addEventListener('input', () => { bOutputTyped = outputFile.value !== ''; });

// A data file dropped anywhere on the page is the input.
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  const file = event.dataTransfer.files[0];
  if (!file)
    return;
  inputFile.files = event.dataTransfer.files;
  chooseFile(file);
  $('convert').focus();
});

if ('serviceWorker' in navigator)
  navigator.serviceWorker.register('sw.js');

core = await loadCore();
kinds = core.kinds();
for (const kind of kinds)
  kindSelect.add(new Option(kind.selector));
kindSelect.disabled = false;
$('convert').disabled = false;
applyKindLayout();
applyFileMode();
worker = new Worker('worker.js', { type: 'module' });
await new Promise((resolve) => { worker.onmessage = resolve; });
document.body.dataset.ready = 'true';
kindSelect.focus();
