// Sound through Web Audio (filled in below): phrases and clock words from the recordings,
// tunes through a small synthesiser.
'use strict';
const OvelSound = { unlock() {}, play() {} };
