// The core's bindings: the kinds, a point conversion and a file run, as web/RumbexWeb.cpp
// answers them (parts separated by U+001F, kinds by U+001E).
import createRumbex from './rumbex-core.js';

const kSeparator = '\x1F';
const kKindSeparator = '\x1E';

export async function loadCore() {
  const module = await createRumbex();
  return {
    module,
    // Each kind: the selector's item, rumbex-cli's name, the four fields' labels and the three
    // results' labels ('' for one the kind hides).
    kinds() {
      return module.ccall('rumbex_kinds', 'string', [], []).split(kKindSeparator).map((group) => {
        const parts = group.split(kSeparator);
        return { selector: parts[0], cliName: parts[1], fields: parts.slice(2, 6), results: parts.slice(6, 9) };
      });
    },
    // A message and the index of the field at fault, or the three results and the log lines.
    point(nKind, fields, station, results) {
      const parts = module.ccall('rumbex_point', 'string', Array(9).fill('string').fill('number', 0, 1),
        [nKind, ...fields, station, ...results]).split(kSeparator);
      if (parts[0] !== '')
        return { message: parts[0], field: Number(parts[1]) };
      return { results: parts.slice(2, 5), log: parts.slice(5, 8) };
    },
    // How the run ended, the field at fault, the log lines and the messages; the files are in
    // the current folder of module.FS.
    async file(nKind, final, inputName, outputName) {
      const answer = await module.ccall('rumbex_file', 'string', ['number', 'string', 'string', 'string'],
        [nKind, final, inputName, outputName], { async: true });
      const parts = answer.split(kSeparator);
      return { end: parts[0], field: Number(parts[1]), log: parts[2] ? parts[2].split('\n').filter((l) => l) : [],
        messages: parts.slice(3) };
    },
  };
}
