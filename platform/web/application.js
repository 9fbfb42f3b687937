// The page's side of the web backend, one file for each C++ file beside it.
// The C++ side holds elements by number; BQ.elements maps them back. Each
// file adds its part to BQ, which the page's head began (shell.html).
var BQ = Object.assign(typeof BQ == 'object' ? BQ : {}, {
  elements: [null],
  mouse: false,  // a mouse button went down and no focus has followed yet
  away: false,  // the page lost the focus: the next focus is its return
  restoring: false,  // the error box gives the focus back
  mainForm: 0,

  add: function(element) {
    BQ.elements.push(element);
    return BQ.elements.length - 1;
  },
  get: function(id) { return BQ.elements[id]; },
  // The page's main landmark (shell.html), where forms and boxes go.
  main: function() { return document.querySelector('main'); },
  // The `count` element numbers at pointer, in the program's memory.
  ids: function(pointer, count) { return Array.from(HEAP32.subarray(pointer >> 2, (pointer >> 2) + count)); },

  dpr: function() { return window.devicePixelRatio || 1; },
  css: function(pixels) { return (pixels / BQ.dpr()) + 'px'; },
  screenWidth: function() { return Math.round(document.documentElement.clientWidth * BQ.dpr()); },
  screenHeight: function() { return Math.round(document.documentElement.clientHeight * BQ.dpr()); },

  // False outside a page (the core's tests run under Node.js). The family
  // is the forms' (fonts.cpp), for the rest of the page too.
  start: function(family) {
    if (typeof document == 'undefined')
      return false;
    document.documentElement.lang = 'es';
    document.body.style.fontFamily = family;
    window.addEventListener('mousedown', function() { BQ.mouse = true; }, true);
    window.addEventListener('mouseup', function() { setTimeout(function() { BQ.mouse = false; }, 0); }, true);
    window.addEventListener('blur', function() { BQ.away = true; });
    document.addEventListener('keydown', BQ.strayKeyDown);
    return true;
  },
  setMainForm: function(id) { BQ.mainForm = id; },
  focusCause: function() {
    // TFocusCause's values (keys.h): 0 a left click, 2 the page or the error
    // box gave it back, 3 any other way.
    var cause = BQ.restoring || BQ.away ? 2 : BQ.mouse ? 0 : 3;
    BQ.away = false;
    return cause;
  },

  quit: function() {
    var form = BQ.mainForm && BQ.get(BQ.mainForm);
    if (form)
      form.hidden = true;
    var again = BQ.tell('status', 'El programa ha terminado. ', 'Volver a empezar');
    again.focus();
  },
});

// The program's code is in the page, gzipped, in base64, in a data block
// (pack_page.py), which the page's head unpacks and has compiled off the
// main thread (BQ.code, shell.html). Here it is instantiated, and main runs
// as a step of the start (BQ.step), which waits for a key the user is about
// to type. Where the code is not (the core's tests under Node.js, the test
// pages), the runtime's own way.
if (typeof document != 'undefined' && BQ.code) {
  // Every failure here goes to abort.
  Module.onAbort = Module.onExit = BQ.startFailed;
  Module.instantiateWasm = function(imports, receive) {
    BQ.code().then(function(code) {
      return WebAssembly.instantiate(code, imports).then(function(instance) {
        // A step may run later, outside this chain: its failure goes to
        // abort all the same.
        BQ.step(function() {
          try {
            receive(instance, code);
          } catch (error) {
            abort(error);
          }
        });
      });
    }).catch(abort);
    return {};
  };
}
