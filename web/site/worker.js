// The file run, away from the page so that it stays responsive: the input's bytes go into the
// module's memory file system, the core converts them as rumbex-cli does, and the output's bytes
// come back. Every few thousand lines the run reports its progress and waits for the messages
// that came meanwhile, "Cancelar" among them.
import { loadCore } from './core.js';

const corePromise = loadCore();
corePromise.then(() => self.postMessage({ type: 'ready' }));
let bCancel = false;
const kFolder = '/datos';

function emptyFolder(FS) {
  for (const name of FS.readdir(kFolder))
    if (name !== '.' && name !== '..')
      FS.unlink(`${kFolder}/${name}`);
}

self.onmessage = async (event) => {
  const request = event.data;
  if (request.type === 'cancel') {
    bCancel = true;
    return;
  }
  const core = await corePromise;
  const FS = core.module.FS;
  if (!FS.analyzePath(kFolder).exists)
    FS.mkdir(kFolder);
  FS.chdir(kFolder);
  emptyFolder(FS);
  if (request.inputName)
    FS.writeFile(request.inputName, new Uint8Array(request.bytes));
  bCancel = false;
  core.module.onProgress = async (nRead, nTotal) => {
    self.postMessage({ type: 'progress', nRead, nTotal });
    await new Promise((resolve) => setTimeout(resolve, 0));
    return !bCancel;
  };
  const result = await core.file(request.kind, request.final, request.inputName, request.outputName);
  let output = null;
  if (result.end === 'completed')
    output = FS.readFile(request.outputName).buffer;
  emptyFolder(FS);
  self.postMessage({ type: 'done', result, output }, output ? [output] : []);
};
